/*
 * Collects cells, sizes and formats in a libxlsxwriter workbook and puts the finished file at the
 * target path. The constructor opens the workbook under a temporary name, the writing calls fill
 * its sheet, and save comes last; without it the destructor discards the work.
 */
#include "shared/tools/xlsxbook.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <xlsxwriter.h>

XlsxBook::XlsxBook(const QString& file, bool rowsInOrder) : m_file(file)
{
    const QFileInfo fi(file);
    // The target "/out/a.xlsx" gives a name like "/out/.a.xlsx.1f2e3d4c.part"; the random part
    // keeps two books for one target apart, and sharing the folder keeps the later rename on one
    // volume.
    m_partFile = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QLatin1Char('.') +
                 QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".part");
    lxw_workbook_options options{};
    options.constant_memory = rowsInOrder ? LXW_TRUE : LXW_FALSE;
    m_book = workbook_new_opt(m_partFile.toLocal8Bit().constData(), &options);
    if (m_book)
        m_sheet = workbook_add_worksheet(m_book, nullptr);
}

XlsxBook::~XlsxBook()
{
    // A workbook still open here was not closed by save; closing frees it but also writes the
    // file, which is then removed.
    if (m_book) {
        workbook_close(m_book);
        QFile::remove(m_partFile);
    }
}

lxw_format* XlsxBook::format(const XlsxStyle& s)
{
    if (!m_book)
        return nullptr;
    // Equal styles share one format: bold, middle and border in Arial 10 with "0.00" give the key
    // "Arial|10|b-m-r|0.00".
    const QString key = s.fontName + QLatin1Char('|') + QString::number(s.fontSize) + QLatin1Char('|') +
                        QLatin1Char(s.bold ? 'b' : '-') + QLatin1Char(s.centred ? 'c' : '-') +
                        QLatin1Char(s.middle ? 'm' : '-') + QLatin1Char(s.wrap ? 'w' : '-') +
                        QLatin1Char(s.border ? 'r' : '-') + QLatin1Char('|') + s.numFormat;
    if (lxw_format* f = m_formats.value(key))
        return f;
    lxw_format* f = workbook_add_format(m_book);
    if (!s.fontName.isEmpty())
        format_set_font_name(f, s.fontName.toUtf8().constData());
    if (s.fontSize > 0)
        format_set_font_size(f, s.fontSize);
    if (s.bold)
        format_set_bold(f);
    if (s.centred)
        format_set_align(f, LXW_ALIGN_CENTER);
    if (s.middle)
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (s.wrap)
        format_set_text_wrap(f);
    if (s.border)
        format_set_border(f, LXW_BORDER_THIN);
    if (!s.numFormat.isEmpty())
        format_set_num_format(f, s.numFormat.toUtf8().constData());
    m_formats.insert(key, f);
    return f;
}

void XlsxBook::text(int row, int col, const QString& value, lxw_format* fmt)
{
    // The library counts from 0, so cell (1, 1) is written as (0, 0).
    if (m_sheet)
        worksheet_write_string(m_sheet, lxw_row_t(row - 1), lxw_col_t(col - 1), value.toUtf8().constData(), fmt);
}

void XlsxBook::number(int row, int col, double value, lxw_format* fmt)
{
    if (m_sheet)
        worksheet_write_number(m_sheet, lxw_row_t(row - 1), lxw_col_t(col - 1), value, fmt);
}

void XlsxBook::rowHeight(int row, double points)
{
    if (m_sheet)
        worksheet_set_row(m_sheet, lxw_row_t(row - 1), points, nullptr);
}

void XlsxBook::columnWidth(int firstCol, int lastCol, double characters)
{
    if (m_sheet)
        worksheet_set_column(m_sheet, lxw_col_t(firstCol - 1), lxw_col_t(lastCol - 1), characters, nullptr);
}

bool XlsxBook::save(QString& error)
{
    if (!m_book || !m_sheet) {
        error = QStringLiteral("无法创建文件：") + m_file;
        return false;
    }
    const lxw_error rc = workbook_close(m_book);
    // The close frees the workbook even when it fails; clearing the pointer stops the destructor
    // from closing it again.
    m_book = nullptr;
    if (rc != LXW_NO_ERROR) {
        QFile::remove(m_partFile);
        error = QString::fromUtf8(lxw_strerror(rc));
        return false;
    }
    // QFile::rename does not overwrite, so the old file goes first; if it cannot be removed, it
    // stays and the new one is dropped.
    if (QFile::exists(m_file) && !QFile::remove(m_file)) {
        QFile::remove(m_partFile);
        error = QStringLiteral("文件被占用或只读：") + m_file;
        return false;
    }
    if (!QFile::rename(m_partFile, m_file)) {
        QFile::remove(m_partFile);
        error = QStringLiteral("无法写入文件：") + m_file;
        return false;
    }
    return true;
}
