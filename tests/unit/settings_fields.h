// The fields of the settings text, written by hand from the format: offset within the
// channel's block, size and largest value in range, and the name a load gives the field. One
// table for every test of the ranges; test_settings_ranges.cpp checks that it covers every byte.
#pragma once

#include "unit/model_params.h"

#include <string>
#include <vector>

constexpr int kAnyByte = -1; // masks, routing, polarity: every byte is a value

struct FieldRow
{
    int offset; // within the channel's block
    int size;   // 1 or 2 bytes, high byte first
    int largest;
    std::string name; // as the load names it, after the channel
};

inline std::vector<FieldRow> InputRows()
{
    std::vector<FieldRow> rows = {
        {0, 1, 199, "gate attack"},         {1, 2, 999, "gate release"},
        {3, 1, 180, "gate threshold"},      {4, 1, 144, "gain"},
        {5, 1, kAnyByte, "polarity"},       {6, 1, 20, "high-pass slope"},
        {7, 2, 300, "high-pass frequency"}, {9, 1, 20, "low-pass slope"},
        {10, 2, 300, "low-pass frequency"},
    };
    for (int b = 0; b < 8; ++b) {
        const std::string band = "band " + std::to_string(b + 1) + " ";
        rows.push_back({12 + 5 * b, 1, 48, band + "gain"});
        rows.push_back({13 + 5 * b, 2, 300, band + "frequency"});
        rows.push_back({15 + 5 * b, 1, 100, band + "Q"});
        rows.push_back({16 + 5 * b, 1, 2, band + "type"});
    }
    rows.push_back({52, 2, 32767, "delay"});
    return rows;
}

inline std::vector<FieldRow> OutputRows()
{
    std::vector<FieldRow> rows = {
        {0, 1, kAnyByte, "routing"},  {1, 1, 20, "high-pass slope"},     {2, 2, 300, "high-pass frequency"},
        {4, 1, 20, "low-pass slope"}, {5, 2, 300, "low-pass frequency"},
    };
    for (int b = 0; b < 5; ++b) {
        const std::string band = "band " + std::to_string(b + 1) + " ";
        rows.push_back({7 + 5 * b, 1, 48, band + "gain"});
        rows.push_back({8 + 5 * b, 2, 300, band + "frequency"});
        rows.push_back({10 + 5 * b, 1, 100, band + "Q"});
        rows.push_back({11 + 5 * b, 1, 2, band + "type"});
    }
    for (const FieldRow& row : std::vector<FieldRow>{{32, 1, 144, "gain"},
                                                     {33, 1, kAnyByte, "polarity"},
                                                     {34, 1, 15, "limiter ratio"},
                                                     {35, 1, 199, "limiter attack"},
                                                     {36, 2, 999, "limiter release"},
                                                     {38, 1, 204, "limiter threshold"},
                                                     {39, 2, 32767, "delay"}})
        rows.push_back(row);
    return rows;
}

constexpr int kInputBlockSize = 54;
constexpr int kOutputBlockSize = 41;
constexpr int kNameSize = 14;

// One field of one channel of one build's text.
struct FieldAt
{
    int offset; // in the text
    FieldRow row;
    std::string field; // "InA gain"
};

inline std::vector<FieldAt> EveryField(const ModelParams& model)
{
    std::vector<FieldAt> fields;
    for (int i = 0; i < model.N_IN; ++i)
        for (const FieldRow& row : InputRows())
            fields.push_back({kNameSize + kInputBlockSize * i + row.offset, row,
                              std::string("In") + static_cast<char>('A' + i) + " " + row.name});
    const int outputs = kNameSize + kInputBlockSize * model.N_IN;
    for (int o = 0; o < model.N_OUT; ++o)
        for (const FieldRow& row : OutputRows())
            fields.push_back({outputs + kOutputBlockSize * o + row.offset, row,
                              "Out" + std::to_string(o + 1) + " " + row.name});
    // The name and the masks take any byte.
    const int masks = outputs + kOutputBlockSize * model.N_OUT;
    for (int k = 0; k < kNameSize; ++k)
        fields.push_back({k, {k, 1, kAnyByte, "name"}, "name"});
    for (int k = 0; k < 2 + model.N_IN + model.N_OUT; ++k)
        fields.push_back({masks + k, {k, 1, kAnyByte, "mask"}, "mask"});
    return fields;
}
