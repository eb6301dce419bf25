// Model table of the 3x6 editor (three inputs, six outputs).
#pragma once

#include "unit/model_params.h"

// The derived sizes follow from three inputs and six outputs. The record is 433 + 1 = 434 bytes,
// so 11 blocks of 40 leave 34 for the last. A unit file line is 435 + 2 = 437 bytes, so the file
// is 16 + 32 × 437 = 14000 bytes, or 16 + 31 × 437 + 435 = 13998 without the last line end. The
// meters come to 2 × 3 + 4 × 6 = 30.
inline constexpr ModelParams kModel3x6{
    .N_IN = 3,
    .N_OUT = 6,

    .RESPONSE_DISPLAYS = 9,
    .CURVE_COLOURS = 9,
    .METER_COUNT = 30,
    .LEVEL_REPLY_SIZE = 36,
    .SETTINGS_TEXT_SIZE = 433,
    .PRESET_FILE_SIZE = 435,
    .TRANSFER_BLOCKS = 11,
    .LAST_BLOCK_BYTES = 34,
    .COPY_TABLE_ROWS = 36,

    .APP_TITLE = "3x6 DSP Processor Editor",
    .MAIN_CAPTION = "3x6 DSP Processor Editor V1.71",
    .ABOUT_PRODUCT_LABEL = "Product Name : 3x6 DSP Processor ",
    .ABOUT_VERSION_LABEL = "Version : V1.71",
    .UNIT_TYPE_TEXT = "3x6 ",
    .UNIT_VERSION_TEXT = "3x6 V017",

    .UNIT_FILE_MAGIC = "****QOLTFile****",
    .UNIT_FILE_SIZE = 14000,
    // Every record must be there whole; a file may lack only the line end of its last record.
    .UNIT_FILE_MIN_SIZE = 13998,
    .UNIT_FILE_LINE_LENGTH = 437,
    .UNIT_FILE_TOO_SHORT_MESSAGE = " The file can not be loaded into unit !! ",
    .UNIT_FILE_WRONG_MAGIC_MESSAGE = " The file is not matched the unit type !! ",

    .WAIT_PROBE = 100,
    .WAIT_SCAN_END = 6000,
    .WAIT_RECALL_ACK = 6000,
    .WAIT_PRESET_NAME_ACK = 6000,
    .WAIT_FACTORY_RESET_ACK = 6000,
    .WAIT_UPLOAD_STEP_ACK = 6000,
    .WAIT_CHANNEL_COPY_ACK = 6000,
    .WAIT_STORE_PRESET = 6000,
    .WAIT_RECALL_PRESET = 6000,
    .WAIT_FACTORY_DEFAULT_DOWNLOAD = 6000,
    .WAIT_DEVICE_ID_CHANGE = 6000,
    .WAIT_IDLE_POLL = 2000,

    .POLL_AFTER_LAST_SETTINGS_BLOCK = true,
    .XOVER_SLOPE_MIN = -20,
    .XOVER_SLOPE_MAX = 0,
    .DELAY_MS_FORMAT_SHORT = "%4.3f",
    .DELAY_MS_FORMAT_LONG = "%4.2f",
    .DELAY_DISTANCE_FORMAT = "%4.3f",
};

// A literal that disagrees with the rules in model_rules stops the build.
static_assert(model_rules::IsConsistent(kModel3x6));
