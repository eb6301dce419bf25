#pragma once

#include "platform/port_list.h"

#include <functional>
#include <memory>

class FileDialogs;
class Notifier;

// What the editor takes from the world around it. The programs use the system's serial ports,
// message boxes and file dialogs; tests hand in a port list of their own and recorders.
struct EditorEnvironment
{
    // The serial ports the port scan tries; read anew at every scan.
    std::function<PortList()> listPorts;
    std::shared_ptr<Notifier> notifier;
    std::shared_ptr<FileDialogs> fileDialogs;

    static EditorEnvironment ForProgram();
};
