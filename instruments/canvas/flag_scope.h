// Sets a flag for the length of a scope and clears it however the scope is left, so a handler
// that throws cannot leave the flag behind.
#pragma once

class FlagScope
{
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};
