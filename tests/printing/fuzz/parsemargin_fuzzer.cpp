// Feeds arbitrary texts to the margin reader. A text of anything but digits and
// points must be refused; any other text must give the count its number stands
// for, truncated, unless that count does not fit 32 bits, when it must be
// refused rather than wrapped. The count's two-decimal text must read back as
// the count truncated to hundredths.

#include "printing/printmargins.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The text's number in margin counts, worked out in long double from the text
// with every point after the first left out.
long double ExactCount(std::string_view text)
{
    std::string number = "0";
    bool point = false;
    for (const char c : text) {
        if (c != '.')
            number += c;
        else if (!point)
            number += c;
        point = point || c == '.';
    }
    return std::strtold(number.c_str(), nullptr) * MarginUnit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto margin = ParseMargin(text);
    const bool digitsAndPoints = text.find_first_not_of("0123456789.") == std::string_view::npos;
    if (!digitsAndPoints) {
        Check(!margin);
        return 0;
    }
    const long double exact = ExactCount(text);
    constexpr long double Largest = std::numeric_limits<std::int32_t>::max();
    if (!margin) {
        Check(exact > Largest);
        return 0;
    }
    Check(*margin >= 0);
    // Truncated, and decimals past the ninth move the count by far less than one.
    Check(static_cast<long double>(*margin) <= exact + 1e-6L);
    Check(exact - static_cast<long double>(*margin) < 1.001L);
    Check(ParseMargin(MarginText(*margin)) == *margin - *margin % MarginHundredth);
    return 0;
}
