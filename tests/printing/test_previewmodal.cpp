// The preview opened from the print dialog while the dialog runs modally under the program's own
// runner (not the tests' one): a window of its own, owned by the dialog, that answers the mouse and
// the keys at once, saves, closes, and outlives the dialog it came from.
#include "modalprint_fixture.h"

#include <QFileDialog>
#include <QScreen>
#include <QToolButton>

#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

using namespace printing_modal;

class PreviewModal : public ModalPrintTest {};

TEST_F(PreviewModal, AnswersWhileTheDialogIsUp)
{
    stockInDoc(QStringLiteral("RK100"), 12);
    const QString saved = tmp.filePath(QStringLiteral("saved.Txt"));
    whileDialogUp(QStringLiteral("RK100"), [&](TBeginPrint_F* dlg) {
        ASSERT_TRUE(dlg->isModal());
        const QPointer<TPreview_F> preview = previewOf(dlg);
        ASSERT_TRUE(preview);
        // A window of its own over the dialog, screen-filling, inside the screen.
        EXPECT_TRUE(preview->isWindow());
        EXPECT_TRUE(preview->isVisible());
        EXPECT_EQ(preview->parentWidget(), dlg);
        const QRect screen = preview->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(preview->frameGeometry()));
        EXPECT_GE(preview->frameGeometry().width(), screen.width() - 8);
        EXPECT_GE(preview->frameGeometry().height(), screen.height() - 8);
        // Its contents fit a 1280 × 800 screen (the test screen is 800 × 800).
        EXPECT_LE(preview->minimumSizeHint().width(), 1280);
        EXPECT_LE(preview->minimumSizeHint().height(), 800);
        ASSERT_EQ(preview->Pages().count(), 3);

        // Zoom and paging, by the mouse and by the keys.
        userClick(preview->SpeedButtonAdd);
        EXPECT_EQ(preview->Zoom(), 110);
        userClick(preview->SpeedButtonSub);
        userClick(preview->SpeedButtonSub);
        EXPECT_EQ(preview->Zoom(), 90);
        userClick(preview->SpeedButton7);
        EXPECT_EQ(preview->CurrentPage(), 2);
        userKey(preview, Qt::Key_End);
        EXPECT_EQ(preview->CurrentPage(), 3);
        EXPECT_EQ(preview->StatusText(1), QStringLiteral("第 3 页 / 共 3 页"));

        // 保存 to a text file through its own save dialog.
        FormDriver driver;
        driver.whenModal<QFileDialog>([&](QFileDialog* save) {
            EXPECT_EQ(save->parentWidget(), preview.data());
            save->selectNameFilter(QStringLiteral("文本文件(*.Txt)"));
            save->selectFile(saved);
            QMetaObject::invokeMethod(save, "accept", Qt::QueuedConnection);
        });
        userClick(preview->sbSave);
        EXPECT_EQ(driver.pendingModals(), 0);
        EXPECT_TRUE(QFile::exists(saved));
        EXPECT_EQ(msgs.last(), QStringLiteral("文件保存完毕！"));

        // 返回 closes the preview; the dialog is still up and takes the next print.
        userClick(preview->ButtonExit);
        FormDriver::flushDeletes();
        EXPECT_TRUE(preview.isNull());
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), dlg);
        const QPointer<TPreview_F> again = previewOf(dlg);
        ASSERT_TRUE(again);
        userKey(again, Qt::Key_Escape);
        FormDriver::flushDeletes();
        EXPECT_TRUE(again.isNull());
        userClick(dlg->btnExit);
    });
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("商品3")));
}

// Closing the dialog leaves its preview open, as a window that still answers.
TEST_F(PreviewModal, OutlivesTheDialog)
{
    stockInDoc(QStringLiteral("RK101"), 3);
    QPointer<TPreview_F> preview;
    whileDialogUp(QStringLiteral("RK101"), [&](TBeginPrint_F* dlg) {
        preview = previewOf(dlg);
        ASSERT_TRUE(preview);
        userClick(dlg->btnExit);
    });
    FormDriver::flushDeletes();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isWindow());
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->Pages().count(), 1);
    userClick(preview->SpeedButtonAdd);
    EXPECT_EQ(preview->Zoom(), 110);
    userClick(preview->ButtonExit);
    FormDriver::flushDeletes();
    EXPECT_TRUE(preview.isNull());
}

// A preview opened from a window that runs modally itself (a reopened document) is owned by it and
// answers; when that window closes, the preview passes to the window's own owner.
TEST_F(PreviewModal, FromAModalWindow)
{
    stockInDoc(QStringLiteral("RK102"), 3);
    QWidget owner;
    owner.setObjectName(QStringLiteral("OwnerOfTheDocument"));
    owner.resize(400, 300);
    QWidget document(&owner, Qt::Window);
    document.resize(300, 200);
    QPointer<TPreview_F> preview;
    QTimer::singleShot(0, [&] {
        // The document closes however this ends, so that its modal loop returns.
        const std::unique_ptr<QWidget, void (*)(QWidget*)> closing(&document, [](QWidget* w) { w->close(); });
        ASSERT_EQ(QApplication::activeModalWidget(), &document);
        PrintChoices c = choices();
        PrintInStyle1(c, kAuditorSql, QStringLiteral("RK102"));
        ASSERT_EQ(previews().size(), 1);
        preview = previews().first();
        EXPECT_EQ(preview->parentWidget(), &document);
        userClick(preview->SpeedButtonF10);
        userClick(preview->SpeedButtonF9);
        userClick(preview->SpeedButtonAdd);
        EXPECT_EQ(preview->Zoom(), 110);
    });
    owner.show();
    FormRegistry::runModal(&document);
    FormDriver::flushDeletes();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->parentWidget(), &owner);
    EXPECT_TRUE(preview->isVisible());
    preview->close();
    FormDriver::flushDeletes();
}

} // namespace PRADOMI_TEST_FILE
