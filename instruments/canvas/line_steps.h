// The pixels of a one-pixel line, walked along its major axis: at step i the minor offset is
// i * aMinor / aMajor rounded to nearest with halves away from the start, that is
// floor((2 * i * aMinor + aMajor) / (2 * aMajor)). The walk keeps the remainder of that
// division instead of dividing at every step; only the first step, which may lie far along a
// clipped line, is divided out (in 128 bits where 2 * i * aMinor could exceed 64 bits, as for
// lines spanning the whole int range).
#pragma once

class TLineSteps
{
public:
    // aMajor > 0, 0 <= aMinor <= aMajor, 0 <= first.
    TLineSteps(long long aMajor, long long aMinor, long long first) : step_(2 * aMinor), period_(2 * aMajor)
    {
        if (first == 0) {
            // The usual first step, at a line's start: aMajor / (2 * aMajor) needs no division.
            minor_ = 0;
            rest_ = aMajor;
            return;
        }
        if (first < kNarrow && aMinor < kNarrow) {
            // The usual line, on screen: its first step fits 64 bits, which divide far faster.
            const long long num = 2 * first * aMinor + aMajor;
            minor_ = num / period_;
            rest_ = num % period_;
            return;
        }
        using Wide = __int128;
        const Wide num = static_cast<Wide>(2) * first * aMinor + aMajor;
        minor_ = static_cast<long long>(num / period_);
        rest_ = static_cast<long long>(num % period_);
    }
    // The minor offset of the current step.
    long long Minor() const { return minor_; }
    // How many steps, the current one included, keep the current minor offset (at least 1;
    // "many" for a line without a minor extent).
    long long RunLength() const
    {
        if (step_ == 0) return kMany;
        return (period_ - rest_ + step_ - 1) / step_;
    }
    // Moves k steps on; 0 <= k <= RunLength(), so the minor offset grows by one at most.
    void Skip(long long k)
    {
        rest_ += k * step_;
        if (rest_ >= period_) {
            rest_ -= period_;
            ++minor_;
        }
    }
    void Next()
    {
        // step_ <= period_ and rest_ < period_, so one carry at most.
        rest_ += step_;
        if (rest_ >= period_) {
            rest_ -= period_;
            ++minor_;
        }
    }

    static constexpr long long kMany = 1LL << 62;

private:
    // Below this, 2 * first * aMinor + aMajor stays under 2^62 (aMajor is at most 2^32).
    static constexpr long long kNarrow = 1LL << 30;

    long long step_;
    long long period_;
    long long minor_;
    long long rest_;
};
