#pragma once

namespace paginor {

// The names of the host's own channels, shared by the caller and the handler.
struct ChannelNames
{
    static constexpr const char *textRecognition = "paginor/text_recognition";
    static constexpr const char *backupExclusion = "paginor/backup_exclusion";
};

} // namespace paginor
