// How the API answers and reads its requests, shared by the competition's routes and the
// rounds': JSON answers, refusals with their message, and the checks of a request's fields.
#pragma once

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "http_message.h"
#include "login_limiter.h"
#include "storage.h"

namespace powermix::server {

using json = nlohmann::ordered_json;

void Answer(Response& response, int status, const json& body);
void Refuse(Response& response, int status, const std::string& message);

/// Runs a route: a database failure becomes 503 and any other fault a plain 500, without
/// their details reaching the caller.
void Guarded(const std::function<void()>& route, Response& response);

/// A JSON object with the given string fields (each up to 256 bytes), or nothing.
std::optional<json> JsonFields(const std::string& body, std::initializer_list<const char*> names);

/// What a login does once it may check its code; `attempt` is its place in the counts.
using CodeCheckStep = std::function<void(Response&, LoginLimiter::Attempt& attempt)>;

/// Checks a login's code: not for an address that has failed too often (answered 429), and
/// only after the wait of a name that is being guessed from many addresses, which the HTTP
/// core holds without a thread.
void CheckCodeWhenAllowed(LoginLimiter::Attempt attempt, Response& response, CodeCheckStep check);

/// The page's own name of a submission, so that one sent again is kept once: empty (none), or
/// up to 64 letters, digits, "-" and "_".
bool IsIdempotencyKey(const std::string& key);

/// A kept submission as the page reads it.
json SubmissionJson(const Submission& submission);

}  // namespace powermix::server
