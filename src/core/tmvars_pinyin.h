#pragma once
// Pinyin initials of TMVars (tmvars_pinyin.cpp): TMVarsPinyin::PinyinCode8(...).

#include <QByteArray>
#include <QString>

class TMVarsPinyin {
public:
    // Mnemonic codes: first letters of the pinyin of GBK text (Chinese lower case, digits and
    // Latin letters kept, full-width letters and numbered symbols read as ASCII).
    static QString CharToPinyin(const char* ch, int len);
    static QString PinyinInitial(const char* ch, int len);
    static QString PinyinInitials(const QByteArray& gbkText);
    static QString PinyinInitials(const QString& text);
    static QString PinyinCode8(const QString& text);
    static QString PinyinCode30(const QString& text);
    static QString PinyinCodeN(const QString& text, int length);
    static QString PinyinCodeN2(const QString& text, int length);
};
