// INI real texts: the shortest form with the exponent written as the program's files have it.
#include "real_text.h"

#include "numbers.h"

namespace powermix {

std::string FormatIniReal(double value) {
    std::string text = FormatShortest(value);
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string::npos)
        return text;
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        if (exponent.front() == '-')
            sign = "-";
        exponent.erase(0, 1);
    }
    const std::size_t digit = exponent.find_first_not_of('0');
    exponent = digit == std::string::npos ? "0" : exponent.substr(digit);
    return text.substr(0, e) + "E" + sign + exponent;
}

}  // namespace powermix
