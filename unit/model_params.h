// The table of everything that differs between the 3x6 and the 4x8 editor.
// Each program carries exactly one instance (editor/model_3x6.h or editor/model_4x8.h) and hands
// it to the link and the settings model as a value; tests may copy a table and shorten its waits.
#pragma once

#include "link/channel_records.h"

#include <cstddef>
#include <optional>
#include <string_view>

struct ModelParams
{
    // Channel counts. Inputs are A, B, C (D); outputs 1 to N_OUT.
    int N_IN;
    int N_OUT;

    // Sizes that follow from the channel counts (see the formulas below; each table is checked).
    int RESPONSE_DISPLAYS;  // one response plot per channel
    int CURVE_COLOURS;      // entries of the channel curve-colour list
    int METER_COUNT;        // level meters and limiter lamps on the main form, with their twins
    int LEVEL_REPLY_SIZE;   // payload bytes of the level reply
    int SETTINGS_TEXT_SIZE; // bytes of the text form of one preset
    int PRESET_FILE_SIZE;   // bytes of a ".prs" file and of one slot of a unit file
    int TRANSFER_BLOCKS;    // 40-byte blocks per preset record
    int LAST_BLOCK_BYTES;   // data bytes in the last block of a download
    int COPY_TABLE_ROWS;    // rows of the channel copy table

    // Identity and texts.
    std::string_view APP_TITLE;
    std::string_view MAIN_CAPTION;
    std::string_view ABOUT_PRODUCT_LABEL;
    std::string_view ABOUT_VERSION_LABEL;
    std::string_view UNIT_TYPE_TEXT;    // the identify reply must begin with this
    std::string_view UNIT_VERSION_TEXT; // ... and with this

    // Unit files (".unt").
    std::string_view UNIT_FILE_MAGIC; // the first 16 bytes
    int UNIT_FILE_SIZE;
    int UNIT_FILE_MIN_SIZE; // smallest file that still holds every record
    int UNIT_FILE_LINE_LENGTH;
    std::string_view UNIT_FILE_TOO_SHORT_MESSAGE;
    std::string_view UNIT_FILE_WRONG_MAGIC_MESSAGE;

    // Reply waits in milliseconds, by the place that sets them.
    int WAIT_PROBE;                           // each device-id probe and each unit found
    int WAIT_SCAN_END;                        // end of the device-id scan, a unit found
    int WAIT_RECALL_ACK;                      // acknowledge of a recall, then 0x27
    int WAIT_PRESET_NAME_ACK;                 // acknowledge of a preset name, then 0x21
    int WAIT_FACTORY_RESET_ACK;               // acknowledge of a factory reset, then 0x22
    int WAIT_UPLOAD_STEP_ACK;                 // acknowledge of an upload step, then 0x28
    int WAIT_CHANNEL_COPY_ACK;                // acknowledge of a channel copy, then 0x22
    int WAIT_STORE_PRESET;                    // storing a preset, before the name is sent
    int WAIT_RECALL_PRESET;                   // recalling a preset
    int WAIT_FACTORY_DEFAULT_DOWNLOAD;        // factory default, start and end of a download
    std::optional<int> WAIT_DEVICE_ID_CHANGE; // another unit chosen in the device-id box; none: left as it is
    int WAIT_IDLE_POLL;                       // set by every idle poll

    // Behaviour that differs between the builds.
    bool POLL_AFTER_LAST_SETTINGS_BLOCK; // send 0x12 after the last block of the current settings
    int XOVER_SLOPE_MIN;                 // range of the crossover slope up-down
    int XOVER_SLOPE_MAX;
    // Delay texts; printf-style, so they stay C strings.
    const char* DELAY_MS_FORMAT_SHORT; // milliseconds, up to 4760 samples
    const char* DELAY_MS_FORMAT_LONG;  // milliseconds, from 4761 samples
    const char* DELAY_DISTANCE_FORMAT; // metres and feet
};

// What both builds share: the presets a unit stores, the data bytes of one transfer block, the
// length of a unit file's magic.
inline constexpr int kPresetCount = 32;
inline constexpr std::size_t kBlockDataSize = 40;
inline constexpr std::size_t kUnitFileMagicSize = 16;

// The rules behind the derived sizes; the model headers check their literal values against them.
namespace model_rules {

inline constexpr int kBlockBytes = static_cast<int>(kBlockDataSize);
inline constexpr int kMagicBytes = static_cast<int>(kUnitFileMagicSize);

constexpr int Channels(int nIn, int nOut)
{
    return nIn + nOut;
}
constexpr int MeterCount(int nIn, int nOut)
{
    return 2 * nIn + 4 * nOut;
}
constexpr int LevelReplySize(int nIn, int nOut)
{
    return 4 * (nIn + nOut);
}
constexpr int SettingsTextSize(int nIn, int nOut)
{
    return kPresetNameSize + 54 * nIn + 41 * nOut + 2 + nIn + nOut;
}
constexpr int PresetFileSize(int nIn, int nOut)
{
    return SettingsTextSize(nIn, nOut) + 2;
}
// A record is the status byte and the settings text.
constexpr int PresetRecordSize(int nIn, int nOut)
{
    return SettingsTextSize(nIn, nOut) + 1;
}
constexpr int TransferBlocks(int nIn, int nOut)
{
    return (PresetRecordSize(nIn, nOut) + kBlockBytes - 1) / kBlockBytes;
}
constexpr int LastBlockBytes(int nIn, int nOut)
{
    return PresetRecordSize(nIn, nOut) - kBlockBytes * (TransferBlocks(nIn, nOut) - 1);
}
constexpr int CopyTableRows(int nIn, int nOut)
{
    return nIn * (nIn - 1) + nOut * (nOut - 1);
}
constexpr int UnitFileLineLength(int nIn, int nOut)
{
    return PresetFileSize(nIn, nOut) + 2;
}
constexpr int UnitFileSize(int nIn, int nOut)
{
    return kMagicBytes + kPresetCount * UnitFileLineLength(nIn, nOut);
}
// Every record whole; only the line end of the last one may be missing.
constexpr int UnitFileMinSize(int nIn, int nOut)
{
    return kMagicBytes + (kPresetCount - 1) * UnitFileLineLength(nIn, nOut) + PresetFileSize(nIn, nOut);
}

// True when every derived value of the table follows from its channel counts.
constexpr bool IsConsistent(const ModelParams& m)
{
    const int i = m.N_IN;
    const int o = m.N_OUT;
    return i >= 1 && i <= 8 && o >= 1 && o <= 8 && m.RESPONSE_DISPLAYS == Channels(i, o) &&
           m.CURVE_COLOURS == Channels(i, o) && m.METER_COUNT == MeterCount(i, o) &&
           m.LEVEL_REPLY_SIZE == LevelReplySize(i, o) && m.SETTINGS_TEXT_SIZE == SettingsTextSize(i, o) &&
           m.PRESET_FILE_SIZE == PresetFileSize(i, o) && m.TRANSFER_BLOCKS == TransferBlocks(i, o) &&
           m.LAST_BLOCK_BYTES == LastBlockBytes(i, o) && m.COPY_TABLE_ROWS == CopyTableRows(i, o) &&
           m.UNIT_FILE_SIZE == UnitFileSize(i, o) && m.UNIT_FILE_MIN_SIZE == UnitFileMinSize(i, o) &&
           m.UNIT_FILE_LINE_LENGTH == UnitFileLineLength(i, o) &&
           m.UNIT_FILE_MAGIC.size() == kUnitFileMagicSize;
}

} // namespace model_rules
