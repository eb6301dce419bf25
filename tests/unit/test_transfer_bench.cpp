/*
 * Stands in for the window and the line to a unit: the transfer under test sends through Send,
 * which logs each command and, when link is set, queues its frame, and Pump hands queued frames to
 * the simulated unit and feeds each reply back to the transfer's OnReply. Count and TakeCodes read
 * the log.
 */
#include "tests/unit/test_transfer_bench.h"

#include "link/commands.h"

#include <utility>

TransferBench::TransferBench(const ModelParams& modelParams, std::optional<SimUnitOptions> unitOptions)
    : model(modelParams), unit(modelParams, names), transfer(modelParams, unit, *this)
{
    if (unitOptions) {
        // The simulated unit is given the bench's model, whatever the options held, so both sides
        // share one layout.
        unitOptions->model = model;
        sim = std::make_unique<SimUnit>(*unitOptions);
    }
}

// The chains queue every request behind the others (append).
void TransferBench::Send(const LCmd& command)
{
    const std::vector<uint8_t> frame = command.GetFrame(LCmd::kModeFrame);
    sent.push_back({command.GetId(), command.GetCommand(), command.GetData(), 1});
    if (link) outbox.push_back(frame);
}

void TransferBench::ShowProgress(const std::string& text, int maximum)
{
    progressShown = true;
    progressText = text;
    progressMaximum = maximum;
}

int TransferBench::Pump(int limit)
{
    int delivered = 0;
    while (!outbox.empty() && delivered < limit) {
        const std::vector<uint8_t> frame = std::move(outbox.front());
        outbox.pop_front();
        // Without a simulated unit, or when silent, the frame is still taken off the queue and
        // dropped, and not counted.
        if (!sim || silent) continue;
        const auto reply = sim->Receive(frame);
        if (!reply) continue;
        const LCmd cmd(*reply, LCmd::kModeFrame);
        // The unit id passed on is the reply's source byte.
        Deliver(cmd.GetCommand(), cmd.GetData(), (*reply)[CommandFrame::kSourceOffset]);
        ++delivered;
    }
    return delivered;
}

void TransferBench::Deliver(uint8_t code, std::vector<uint8_t> payload, uint8_t unitId)
{
    transfer.OnReply(code, unitId, payload);
}

int TransferBench::Count(uint8_t command) const
{
    int n = 0;
    for (const SentCommand& s : sent)
        if (s.command == command) ++n;
    return n;
}

std::vector<uint8_t> TransferBench::TakeCodes()
{
    std::vector<uint8_t> codes;
    for (const SentCommand& s : sent)
        codes.push_back(s.command);
    // Clearing the log means the next call returns only commands sent since this one.
    sent.clear();
    return codes;
}
