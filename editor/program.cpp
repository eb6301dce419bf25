#include "editor/program.h"

#include "editor/classic_look.h"
#include "editor/editor_environment.h"
#include "editor/editor_forms.h"
#include "editor/error_text.h"
#include "editor/notifier.h"
#include "editor/tfm_main.h"
#include "platform/qt/latin1.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QString>

#include <clocale>
#include <exception>
#include <memory>

namespace {

// The last line of defence: an exception that escapes a handler is shown, and the program goes
// on, instead of unwinding through Qt's event loop.
class EditorApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            ShowError(ErrorText(error.what()));
        } catch (...) {
            ShowError(ErrorText(nullptr));
        }
        return false;
    }

private:
    static void ShowError(const QString& text)
    {
        QMessageBox* box = MakeMessageBox(nullptr, QMessageBox::Critical, text, QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
};

} // namespace

int RunEditor(int argc, char** argv, const ModelParams& model)
{
    EditorApplication app(argc, argv);
    // Qt takes the user's locale at start; numbers on screen and in files stay in the C form.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    QApplication::setApplicationName(Latin1(model.APP_TITLE));
    ApplyClassicLook();

    try {
        EditorForms forms(model, EditorEnvironment::ForProgram());
        forms.fmMain->show();
        return app.exec();
    } catch (const std::exception& error) {
        std::unique_ptr<QMessageBox>(
            MakeMessageBox(nullptr, QMessageBox::Critical, ErrorText(error.what()), QMessageBox::Ok))
            ->exec();
    } catch (...) {
        std::unique_ptr<QMessageBox>(
            MakeMessageBox(nullptr, QMessageBox::Critical, ErrorText(nullptr), QMessageBox::Ok))
            ->exec();
    }
    // The program could not start: whoever ran it learns so from the exit status.
    return 1;
}
