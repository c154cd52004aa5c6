// Keyboard scan codes the game uses (the classic PC set-1 codes, with the
// extended keys at 0x80 + code) and PadState bits: the second of the two kit
// headers the game includes, beside kit/kit.h.
#pragma once

constexpr int kKeyEscape = 0x01;
constexpr int kKeyQ = 0x10;
constexpr int kKeyW = 0x11;
constexpr int kKeyT = 0x14;
constexpr int kKeyEnter = 0x1C;
constexpr int kKeyG = 0x22;
constexpr int kKeyF = 0x21;
constexpr int kKeyH = 0x23;
constexpr int kKeyZ = 0x2C;
constexpr int kKeyArrowUp = 0xC8;
constexpr int kKeyPageUp = 0xC9;
constexpr int kKeyArrowLeft = 0xCB;
constexpr int kKeyArrowRight = 0xCD;
constexpr int kKeyArrowDown = 0xD0;
constexpr int kKeyPageDown = 0xD1;

// PadState bits.
constexpr int kPadDown = 0x01;
constexpr int kPadLeft = 0x02;
constexpr int kPadRight = 0x04;
constexpr int kPadUp = 0x08;
constexpr int kPadBomb = 0x20;
