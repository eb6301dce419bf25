/*
 * Builds the environment the real program uses: the system's serial ports, message-box
 * notifications and Qt's file dialogs.
 */
#include "editor/editor_environment.h"

#include "editor/file_dialogs.h"
#include "editor/notifier.h"

EditorEnvironment EditorEnvironment::ForProgram()
{
    EditorEnvironment environment;
    environment.listPorts = [] { return ListSerialPorts(); };
    environment.notifier = std::make_shared<MessageBoxNotifier>();
    environment.fileDialogs = std::make_shared<QtFileDialogs>();
    return environment;
}
