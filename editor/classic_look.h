#pragma once

// The forms were laid out on the classic desktop: its widget style (group-box titles set into
// the frame, bevelled buttons), its system colours and its dialog font. Applying them keeps the
// editor looking as its users know it, whatever theme the Linux desktop has.
void ApplyClassicLook();
