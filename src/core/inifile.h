#pragma once
// IniFile: the Windows INI files of the program ("APara.ini", the edition connection file, ...).
//
// Reading follows the Windows profile rules: section and key names compare without regard to case,
// spaces around keys and values are dropped, one pair of enclosing quotes is removed, a missing key
// gives the default. The text is GBK at the file boundary (a file that starts with a UTF-8 mark, or
// is UTF-8 with Chinese text in it, is read and written back as UTF-8).
//
// Writing keeps everything the program does not change byte for byte: unknown sections, keys,
// comments and even damaged lines. A value is stored so that it reads back exactly as written.
// A damaged file is read as far as its lines are well formed; nothing in it can make parsing fail.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class IniFile {
public:
    IniFile() = default;
    // Loads the file when it exists; a missing file gives an empty one (see exists()).
    explicit IniFile(const QString& fileName);

    bool load(const QString& fileName);
    bool exists() const { return m_exists; }
    QString fileName() const { return m_fileName; }

    QString readString(const QString& section, const QString& key, const QString& def = QString()) const;
    bool hasKey(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Changes the text in memory; save() writes it. Line breaks in a value become spaces
    // (a setting is one line; a break would start a new key).
    void writeString(const QString& section, const QString& key, const QString& value);

    // Writes the whole file at once (a temporary file renamed over the old one), only when something
    // changed. False when it cannot be written.
    bool save();
    bool save(const QString& fileName);
    // The file's contents as save() writes them.
    QByteArray bytes() const;
    bool isModified() const { return m_modified; }

    // The line a value is stored as (quoted where reading would otherwise change it).
    static QString storedValue(const QString& value);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        QByteArray raw;  // the bytes as in the file (without the line end)
        QByteArray eol;  // the line's own end, kept as found; empty on a last line without one
        Kind kind = Kind::Other;
        QString name;    // section name, or key name as written
        QString value;   // key value as read
    };

    int findKey(const QString& section, const QString& key) const;
    Line parse(const QByteArray& raw) const;
    QString decode(const QByteArray& raw) const;
    QByteArray encode(const QString& text) const;

    QString m_fileName;
    QList<Line> m_lines;
    QByteArray m_eol = "\r\n";  // for new lines: the file's first line end
    bool m_utf8 = false;
    bool m_bom = false;
    bool m_exists = false;
    bool m_modified = false;
};
