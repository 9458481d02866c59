// SPDX-License-Identifier: MIT
#include "font_warmup.h"

#include <map>
#include <tuple>

namespace quorvel {

namespace {

std::map<FontRequest, std::string>& foundFamilies()
{
    static std::map<FontRequest, std::string> found;
    return found;
}

} // namespace

bool FontRequest::operator<(const FontRequest& other) const
{
    return std::tie(families, kind, italic) < std::tie(other.families, other.kind, other.italic);
}

void FontWarmUp::join()
{
    if (!m_thread.joinable())
        return;
    m_thread.join();
    for (std::size_t i = 0; i < m_requests.size() && i < m_found.size(); ++i) {
        if (!m_found[i].empty())
            foundFamilies()[m_requests[i]] = m_found[i];
    }
}

std::string installedFamily(const FontRequest& request)
{
    const auto& found = foundFamilies();
    const auto it = found.find(request);
    return it == found.end() ? std::string() : it->second;
}

} // namespace quorvel
