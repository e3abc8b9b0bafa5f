#pragma once

#include <QColor>

class QWidget;

namespace ui {

// Colours as the forms give them: $00BBGGRR literals (blue in the high byte,
// red in the low one) or one of the system colours below, whose high byte is
// 0xFF and low byte the system colour's index.
QColor fromBgr(quint32 value);

// Standard colours.
inline constexpr quint32 clBlack = 0x000000;
inline constexpr quint32 clMaroon = 0x000080;
inline constexpr quint32 clGreen = 0x008000;
inline constexpr quint32 clOlive = 0x008080;
inline constexpr quint32 clNavy = 0x800000;
inline constexpr quint32 clPurple = 0x800080;
inline constexpr quint32 clTeal = 0x808000;
inline constexpr quint32 clGray = 0x808080;
inline constexpr quint32 clSilver = 0xC0C0C0;
inline constexpr quint32 clRed = 0x0000FF;
inline constexpr quint32 clLime = 0x00FF00;
inline constexpr quint32 clYellow = 0x00FFFF;
inline constexpr quint32 clBlue = 0xFF0000;
inline constexpr quint32 clFuchsia = 0xFF00FF;
inline constexpr quint32 clAqua = 0xFFFF00;
inline constexpr quint32 clWhite = 0xFFFFFF;
inline constexpr quint32 clMoneyGreen = 0xC0DCC0;
inline constexpr quint32 clSkyBlue = 0xF0CAA6;
inline constexpr quint32 clCream = 0xF0FBFF;
inline constexpr quint32 clMedGray = 0xA4A0A0;

// System colours: the skin decides their RGB (see fromBgr).
inline constexpr quint32 clScrollBar = 0xFF000000;
inline constexpr quint32 clBackground = 0xFF000001;
inline constexpr quint32 clActiveCaption = 0xFF000002;
inline constexpr quint32 clInactiveCaption = 0xFF000003;
inline constexpr quint32 clMenu = 0xFF000004;
inline constexpr quint32 clWindow = 0xFF000005;
inline constexpr quint32 clWindowFrame = 0xFF000006;
inline constexpr quint32 clMenuText = 0xFF000007;
inline constexpr quint32 clWindowText = 0xFF000008;
inline constexpr quint32 clCaptionText = 0xFF000009;
inline constexpr quint32 clActiveBorder = 0xFF00000A;
inline constexpr quint32 clInactiveBorder = 0xFF00000B;
inline constexpr quint32 clAppWorkSpace = 0xFF00000C;
inline constexpr quint32 clHighlight = 0xFF00000D;
inline constexpr quint32 clHighlightText = 0xFF00000E;
inline constexpr quint32 clBtnFace = 0xFF00000F;
inline constexpr quint32 clBtnShadow = 0xFF000010;
inline constexpr quint32 clGrayText = 0xFF000011;
inline constexpr quint32 clBtnText = 0xFF000012;
inline constexpr quint32 clInactiveCaptionText = 0xFF000013;
inline constexpr quint32 clBtnHighlight = 0xFF000014;
inline constexpr quint32 cl3DDkShadow = 0xFF000015;
inline constexpr quint32 cl3DLight = 0xFF000016;
inline constexpr quint32 clInfoText = 0xFF000017;
inline constexpr quint32 clInfoBk = 0xFF000018;

// The background colour of a control (the field colour of edits, the face of
// panels and labels), in every state, so a disabled field shows it too; only
// the plain window colour turns to the button face when disabled.
void setColor(QWidget* control, const QColor& color);
QColor colorOf(const QWidget* control);

// Display-only fields are disabled with the button-face colour; editable ones
// are enabled with the window colour.
void setEditable(QWidget* control, bool editable);

} // namespace ui
