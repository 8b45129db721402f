#pragma once
// A one-sheet .xlsx workbook written with libxlsxwriter. Rows and columns count from 1. The file
// is written beside the target under a temporary name and put in place only when complete, so a
// failed save leaves whatever was there before. With rowsInOrder the sheet is streamed to disk
// (constant memory): rows must then be written top to bottom.

#include <QHash>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

struct XlsxStyle {
    QString fontName;    // empty: the workbook's default font
    double fontSize = 0; // 0: the default size
    bool bold = false;
    bool centred = false;
    bool middle = false; // vertically centred
    bool wrap = false;
    bool border = false; // thin line on every side
    QString numFormat;
};

class XlsxBook {
public:
    XlsxBook(const QString& file, bool rowsInOrder = false);
    ~XlsxBook();
    XlsxBook(const XlsxBook&) = delete;
    XlsxBook& operator=(const XlsxBook&) = delete;

    lxw_format* format(const XlsxStyle& style);
    void text(int row, int col, const QString& value, lxw_format* fmt = nullptr);
    void number(int row, int col, double value, lxw_format* fmt = nullptr);
    void rowHeight(int row, double points);
    void columnWidth(int firstCol, int lastCol, double characters);
    // Writes the workbook and puts it in place of the target. False with the reason.
    bool save(QString& error);
    // The workbook and its sheet, for what the methods above do not cover (charts, merged cells);
    // null when the workbook could not be created.
    lxw_workbook* workbook() const { return m_book; }
    lxw_worksheet* worksheet() const { return m_sheet; }

private:
    QString m_file;
    QString m_partFile;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    QHash<QString, lxw_format*> m_formats;
};
