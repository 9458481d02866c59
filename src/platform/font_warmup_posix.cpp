// SPDX-License-Identifier: MIT
#include "font_warmup.h"

#include <dlfcn.h>

namespace quorvel {

FontWarmUp::FontWarmUp()
{
    // fontconfig comes with the GUI library; its initialisation is thread-safe
    // and the GUI library reuses the configuration loaded here.
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit")))
        m_thread = std::thread(init);
}

} // namespace quorvel
