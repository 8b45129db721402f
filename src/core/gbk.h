#pragma once
// GBK exists only at file boundaries and where a rule counts GBK bytes; inside, text is QString.

#include <QByteArray>
#include <QString>

namespace gbk {

// Text to GBK bytes. Characters GBK cannot hold become '?'.
QByteArray encode(const QString& text);
// GBK bytes to text. Broken sequences become U+FFFD; never fails.
QString decode(const QByteArray& bytes);
// Length of the text in GBK bytes (a Chinese character counts 2).
int byteLength(const QString& text);
// True when the bytes are well-formed UTF-8 (with or without BOM) and not plain ASCII-only GBK.
bool looksLikeUtf8(const QByteArray& bytes);
// A text file's bytes as the program writes them: UTF-8 after a byte-order mark, GBK otherwise;
// damaged text is read as far as it is well formed (defined beside the program's text files).
QString decodeFile(const QByteArray& bytes);

} // namespace gbk
