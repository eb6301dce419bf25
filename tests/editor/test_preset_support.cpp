#include "tests/editor/test_preset_support.h"

#include "editor/tfm_main.h"
#include "link/commands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

TransferBench::TransferBench(const ModelParams& modelParams, std::optional<SimUnitOptions> unitOptions)
    : model(modelParams), unit(modelParams, names), transfer(modelParams, unit, *this)
{
    if (unitOptions) {
        unitOptions->model = model;
        sim = std::make_unique<SimUnit>(*unitOptions);
    }
}

void TransferBench::Send(const LCmd& command)
{
    const std::vector<uint8_t> frame = command.GetFrame(LCmd::kModeFrame);
    sent.push_back({command.GetId(), command.GetCommand(), command.GetData()});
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
        if (!sim || silent) continue;
        const auto reply = sim->Receive(frame);
        if (!reply) continue;
        const LCmd cmd(*reply, LCmd::kModeFrame);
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
    sent.clear();
    return codes;
}

std::string ExpectedUnitFile(const ModelParams& model, const std::function<bool(int)>& used,
                             const std::function<std::string(int)>& record)
{
    std::string file(model.UNIT_FILE_MAGIC);
    for (int preset = 1; preset <= 32; ++preset) {
        if (used(preset))
            file += static_cast<char>(preset) + record(preset);
        else
            file += std::string(static_cast<size_t>(model.PRESET_FILE_SIZE), 'd');
        file += "\r\n";
    }
    return file;
}

void TypeInto(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void PressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

PresetEditor::PresetEditor(const PortList& ports, const ModelParams& modelParams) : model(modelParams)
{
    EditorEnvironment environment;
    environment.listPorts = [ports] { return ports; };
    environment.notifier = notifier;
    environment.fileDialogs = dialogs;
    forms = std::make_unique<EditorForms>(model, std::move(environment));
}

PresetEditor::~PresetEditor()
{
    forms.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool PresetEditor::WaitForReadBack(const SimUnitRunner& unit)
{
    return WaitFor([&] {
        return Main().IsOnline() && CountReceived(unit, mcs::kReadSettingsBlock) >= model.TRANSFER_BLOCKS &&
               !Main().Transfer().Busy();
    });
}

void PrintTo(const BuildCase& c, std::ostream* os)
{
    *os << c.name;
}

SimUnitOptions PresetUnit(const ModelParams& model, std::vector<int> presets)
{
    SimUnitOptions options = UnitOptions(1);
    options.model = model;
    options.presets = std::move(presets);
    return options;
}
