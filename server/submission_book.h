// Where a player's submissions are kept: a contestant's in the competition, a round's
// student's in the round. The API takes and answers a submission alike for both.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "evaluation_cache.h"
#include "storage.h"

namespace powermix::server {

struct SubmissionBook {
    /// The name the jury's record gives the player: the contestant's ID or the nickname.
    std::string name;
    /// The player's submission kept with the page's key.
    std::function<std::optional<Submission>(const std::string& key)> withKey;
    /// Keeps a submission; answers its number (StorageRefusal for a key kept already).
    std::function<std::int64_t(UnixTime now, const std::string& bytes,
                               const std::string& recordJson, const std::string& key)>
        add;
    /// Why no submission is taken at `now` (the deadline passed, the round closed); empty
    /// when one is.
    std::function<std::string(UnixTime now)> refusal;
    /// The records of the book's submissions, by number.
    EvaluationCache* evaluated = nullptr;
};

}  // namespace powermix::server
