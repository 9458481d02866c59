// SPDX-License-Identifier: MIT
// The joke table, the partner links and the product's web address.
#pragma once

#include <array>
#include <string_view>

namespace quorvel::content {

// 100 slots; the empty ones show the welcome text instead.
extern const std::array<std::string_view, 100> kAphorisms;
extern const std::array<std::string_view, 50> kJokes;

struct Partner {
    std::string_view host;        // caption of the link
    std::string_view description; // short text beside the link
    std::string_view address;     // what the link opens
};

// Codes that the partner addresses carry for this program.
inline constexpr std::string_view kReferralCode = "quorvel-q08";
inline constexpr std::string_view kPartnerNumber = "2741";
inline constexpr std::string_view kPartnerCode = "QRV7Z";

extern const std::array<Partner, 9> kPartners;

// The product's web site (always ends in "/") and its host name.
std::string_view productUrl();
std::string_view productHost();

// The SMS notice panel.
struct SmsRequestFormat {
    std::string_view format;      // what to type
    std::string_view explanation; // what comes back
};
extern const std::string_view kSmsHeading;
extern const std::string_view kSmsStatus;
extern const std::array<SmsRequestFormat, 2> kSmsFormats;
extern const std::string_view kSmsExample;
extern const std::string_view kSmsFootnote;

// Information window footer: the year label draws the closing year after this.
extern const std::string_view kYearNotice;
extern const std::string_view kStudioName;

} // namespace quorvel::content
