#pragma once

#include "social/playfab/cCommand.h"

/// Uploads a save as private user data, in chunks that `cCmdSavePlayerProgressParseRaw` then has the backend join.
/// When either step is dropped, the save's parts are pending again in `PlayerData`.
class cCmdSaveRawPlayerProgress final : public cCommand {
public:
    static constexpr size_t kChunkSize = 49900;

    /// `text` is {"GlobalProgress", "SaveOverview"}; `saveFlags` are the `eSaveFlags` of the parts in it.
    cCmdSaveRawPlayerProgress(uint16_t saveFlags, std::string text);

    /// Takes over the parts and the overview of a newer save. False, and nothing changes, when a text is unreadable.
    bool Merge(const cCmdSaveRawPlayerProgress* newer);

    void OnDropped() override;
    std::shared_ptr<cCommand> MakeFollowUp() const override;

    const std::string& GetText() const { return text; }

private:
    void Send() override;

    uint16_t saveFlags;
    std::string text;
    int chunkCount = 0;
};

class cCmdSavePlayerProgressParseRaw final : public cCommand {
public:
    cCmdSavePlayerProgressParseRaw(int countRawFields, uint16_t saveFlags);

    void OnDropped() override;

private:
    void Send() override;

    int countRawFields;
    uint16_t saveFlags;
};
