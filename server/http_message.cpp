// A request and its answer.
#include "http_message.h"

#include <algorithm>

namespace powermix::server {

namespace {

// Only the ASCII letters A to Z fold, by adding 32 ('H', 72, becomes 'h', 104), so the locale
// plays no part. The sizes are compared first because std::equal reads as many characters of `b`
// as `a` has.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

}  // namespace

std::string Request::get_header_value(const std::string& name) const {
    const auto found = std::find_if(headers.begin(), headers.end(), [&](const auto& header) {
        return SameName(header.first, name);
    });
    return found == headers.end() ? "" : found->second;
}

// Tells a header sent with an empty value from one that is absent, which get_header_value cannot.
bool Request::has_header(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return SameName(header.first, name); });
}

std::string Request::get_param_value(const std::string& name) const {
    // Unlike header names, parameter names must match in letter case.
    const auto found = params.find(name);
    return found == params.end() ? "" : found->second;
}

// Replaces an earlier body and type; the status stays as it was.
void Response::set_content(std::string content, const std::string& type) {
    body = std::move(content);
    contentType = type;
}

// Appended, as a login may set one cookie and clear another in one answer.
void Response::set_header(const std::string& name, const std::string& value) {
    headers.emplace_back(name, value);
}

}  // namespace powermix::server
