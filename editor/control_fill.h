#pragma once

// Whether the window is filling its controls from the model. While it is, the model's setters
// store without sending: a control that the program sets is no change of the user's.
//
// A count rather than a flag, so that fills may nest (the start-up fill holds one around the
// window's own), and only scopes change it, so that a fill that throws cannot leave the window
// deaf: a fill left open for good would store every later edit and send none.
class ControlFill
{
public:
    bool Active() const { return depth_ > 0; }

    class Scope
    {
    public:
        explicit Scope(ControlFill& fill) : fill_(fill) { ++fill_.depth_; }
        ~Scope() { --fill_.depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ControlFill& fill_;
    };

private:
    int depth_ = 0;
};
