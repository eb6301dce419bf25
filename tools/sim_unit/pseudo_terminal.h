#pragma once

#include <string>

// One pseudo-terminal pair for the simulated unit. The unit talks through the master; the
// editor opens the slave by its path. The slave is put into raw mode at 9600 baud before anyone
// else can open it, and this object keeps its own descriptor of the slave open for its whole
// life: without it the master would report a hang-up (EIO) as soon as the editor closes the
// port, and the line settings would fall back to the cooked defaults for the next opener.
class PseudoTerminal
{
public:
    PseudoTerminal(); // throws std::system_error when no pseudo-terminal can be had
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int MasterFd() const { return master_; }
    int SlaveFd() const { return slave_; }
    const std::string& SlavePath() const { return slavePath_; }

    // Drops what the unit wrote that nobody has read from the slave side.
    void DropUnreadOutput();

    // Opens the slave side again after it was lost, so the master keeps working.
    bool ReopenSlave();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};
