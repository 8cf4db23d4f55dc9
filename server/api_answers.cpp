// The API's answers. No answer and no log line holds a code, a token or a request's body.
#include "api_answers.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "iso_time.h"
#include "server_log.h"

namespace powermix::server {

// Turns a route's result or failure into a JSON response, and puts a login's code check behind the
// limits on failed attempts. Refuse wraps a message and passes it to Answer, which fills the
// response; Guarded ends a throwing route in Refuse. A login that has to wait leaves a callback in
// the response, and that callback runs the check under a Guarded of its own.
void Answer(Response& response, int status, const json& body) {
    response.status = status;
    // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them, even while
    // an error is being answered.
    response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace),
                         "application/json");
}

void Refuse(Response& response, int status, const std::string& message) {
    Answer(response, status, json{{"error", message}});
}

void Guarded(const std::function<void()>& route, Response& response) {
    // Handlers are tried from the top, so std::exception stands last: placed first, it would take
    // any of the others that derive from it.
    try {
        route();
    } catch (const StorageInDoubt& e) {
        WriteLogLine("database: " + EscapedForLog(e.what()));
        Refuse(response, 503,
               "the competition's database did not confirm whether this was stored; look at "
               "your submissions before you send it again");
    } catch (const StorageError& e) {
        WriteLogLine("database: " + EscapedForLog(e.what()));
        Refuse(response, 503,
               "the competition's database is not available; nothing was stored, try again "
               "later");
    } catch (const std::exception& e) {
        WriteLogLine("fault: " + EscapedForLog(e.what()));
        Refuse(response, 500, "the server failed; nothing was stored");
    }
}

std::optional<json> JsonFields(const std::string& body, std::initializer_list<const char*> names) {
    const json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    for (const char* name : names) {
        // The presence test comes first because [] on a const object must not be given a missing
        // key. A value of 256 bytes passes, one of 257 does not.
        if (!parsed.contains(name) || !parsed[name].is_string() ||
            parsed[name].get_ref<const std::string&>().size() > 256) {
            return std::nullopt;
        }
    }
    return parsed;
}

void CheckCodeWhenAllowed(LoginLimiter::Attempt attempt, Response& response, CodeCheckStep check) {
    if (!attempt.Allowed()) {
        response.set_header("Retry-After", "60");
        Refuse(response, 429, "too many failed logins; try again in a minute");
        return;
    }
    if (attempt.Delay().count() == 0) {
        check(response, attempt);
        return;
    }
    response.waitFor = attempt.Delay();
    // The delay has to be read before this move. The callback runs after this call has returned,
    // so it owns the attempt, and copies of the callback share that one attempt.
    auto held = std::make_shared<LoginLimiter::Attempt>(std::move(attempt));
    response.afterWait = [held, check = std::move(check)](Response& later) {
        Guarded(
            [&] {
                try {
                    check(later, *held);
                } catch (...) {
                    // A login ended by a fault of the server checked no code.
                    held->Succeeded();
                    throw;
                }
            },
            later);
    };
}

bool IsIdempotencyKey(const std::string& key) {
    // An empty key passes, since all_of holds for an empty range. The cast matters because isalnum
    // is undefined for a negative char.
    return key.size() <= 64 && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
           });
}

json SubmissionJson(const Submission& submission) {
    return {{"number", submission.number},
            {"received_at", IsoTimeText(submission.receivedAt)},
            {"record", json::parse(submission.recordJson, nullptr, false)}};
}

}  // namespace powermix::server
