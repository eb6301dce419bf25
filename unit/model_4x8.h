// Model table of the 4x8 editor (four inputs, eight outputs).
#pragma once

#include "unit/model_params.h"

inline constexpr ModelParams kModel4x8{
    .N_IN = 4,
    .N_OUT = 8,

    .RESPONSE_DISPLAYS = 12,
    .CURVE_COLOURS = 12,
    .METER_COUNT = 40,
    .LEVEL_REPLY_SIZE = 48,
    .SETTINGS_TEXT_SIZE = 572,
    .PRESET_FILE_SIZE = 574,
    .TRANSFER_BLOCKS = 15,
    // The last block carries the rest of the 573-byte record (14 x 40 + 13), so a download
    // writes the record whole.
    .LAST_BLOCK_BYTES = 13,
    .COPY_TABLE_ROWS = 68,

    .APP_TITLE = "4x8 DSP Processor Editor",
    .MAIN_CAPTION = "4x8 DSP Processor Editor V1.3",
    .ABOUT_PRODUCT_LABEL = "Product Name : 4x8 DSP Processor ",
    .ABOUT_VERSION_LABEL = "Version : V1.3",
    .UNIT_TYPE_TEXT = "4x8 ",
    .UNIT_VERSION_TEXT = "4x8 V013",

    .UNIT_FILE_MAGIC = "****ZORVFile****",
    .UNIT_FILE_SIZE = 18448,
    // Every record must be there whole; a file may lack only the line end of its last record.
    .UNIT_FILE_MIN_SIZE = 18446,
    .UNIT_FILE_LINE_LENGTH = 576,
    .UNIT_FILE_TOO_SHORT_MESSAGE = " The file can not be loaded all presets !! ",
    .UNIT_FILE_WRONG_MAGIC_MESSAGE = " The file not match the machine !! ",

    .WAIT_PROBE = 100,
    .WAIT_SCAN_END = 1000,
    .WAIT_RECALL_ACK = 1000,
    .WAIT_PRESET_NAME_ACK = 2000,
    .WAIT_FACTORY_RESET_ACK = 1000,
    .WAIT_UPLOAD_STEP_ACK = 1000,
    .WAIT_CHANNEL_COPY_ACK = 1000,
    .WAIT_STORE_PRESET = 2000,
    .WAIT_RECALL_PRESET = 3000,
    .WAIT_FACTORY_DEFAULT_DOWNLOAD = 2000,
    .WAIT_DEVICE_ID_CHANGE = std::nullopt,
    .WAIT_IDLE_POLL = 2000,

    .POLL_AFTER_LAST_SETTINGS_BLOCK = false,
    .XOVER_SLOPE_MIN = -10,
    .XOVER_SLOPE_MAX = 0,
    .DELAY_MS_FORMAT_SHORT = "%4.1f",
    .DELAY_MS_FORMAT_LONG = "%4.0f",
    .DELAY_DISTANCE_FORMAT = "%4.1f",
};

static_assert(model_rules::IsConsistent(kModel4x8));
