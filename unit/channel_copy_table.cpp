/*
 * Lists every ordered pair of distinct channels per kind, inputs first; three inputs and six
 * outputs give 3 × 2 + 6 × 5 = 36 rows.
 */
#include "unit/channel_copy_table.h"

#include "unit/model_params.h"

ChannelCopyTable BuildChannelCopyTable(const ModelParams& model)
{
    ChannelCopyTable table;
    const int counts[2] = {model.N_IN, model.N_OUT};
    for (int kind = 0; kind < 2; ++kind)
        for (int source = 0; source < counts[kind]; ++source)
            for (int target = 0; target < counts[kind]; ++target)
                if (source != target) table.push_back({kind, source, target});
    return table;
}
