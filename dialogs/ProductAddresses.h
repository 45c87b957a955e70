// The product's addresses on the web and for mail; the FAQ page lies under
// the home page.
#pragma once

#include <string_view>

namespace ruvo {

inline constexpr std::string_view kHomePageAddress = "https://ruvo.example/zarurovev";
inline constexpr std::string_view kFaqPagePath = "/faq.htm";
inline constexpr std::string_view kFeedbackMailAddress = "feedback@ruvo.example";

}  // namespace ruvo
