#pragma once

namespace platform {

// Ends the program at once, closing every window; nothing is written. Windows reach it only through this
// interface, so that a test sees the end without its own process exiting.
class ProgramExit
{
public:
    virtual ~ProgramExit() = default;
    virtual void endProgram() = 0;
};

class DesktopProgramExit : public ProgramExit
{
public:
    void endProgram() override;
};

} // namespace platform
