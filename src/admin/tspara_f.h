#pragma once
// TsPara_F "参数设置": the system parameter dialog over ParaModel (admin/paramodel.h). The window
// builds its pages from the catalogue, passes the operator's changes to the model and shows the
// model's state; checks and save are in admin/parasave.h. TSelectPath_F "请选择路径" is the folder
// picker of its page 系统.

#include <QDialog>
#include <QHash>
#include <memory>

class QLabel;
class QTabWidget;
class QTreeView;
class QFileSystemModel;

namespace admin {

namespace para {
class ParaModel;
struct Control;
}

class TsPara_F : public QDialog {
    Q_OBJECT
public:
    // posOnly: the front desk's variant (its device page alone).
    explicit TsPara_F(QWidget* owner = nullptr, bool posOnly = false);
    ~TsPara_F() override;

    para::ParaModel& model() { return *m_model; }

public slots:
    void btnOKClick();
    void btnOpenCashBoxClick();
    void BitBtn1Click();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPages();
    QWidget* makeControl(const para::Control& c, QWidget* parent);
    void sync();
    bool canClose();
    void pickFolder(const QString& edit);
    void PageControlPOSChange();

    std::unique_ptr<para::ParaModel> m_model;
    QTabWidget* m_pages = nullptr;
    QTabWidget* m_posPages = nullptr;
    QHash<QString, QWidget*> m_controls; // by objectName: controls, groups, labels, pages
    bool m_syncing = false;
    bool m_posOnly;
};

class TSelectPath_F : public QDialog {
    Q_OBJECT
public:
    // kind 'U' (default user folder) or 'B' (automatic-backup folder); opens on start.
    TSelectPath_F(QWidget* owner, QChar kind, const QString& start);
    QString path() const { return m_path; }

private:
    void setCurrent(const QString& path);

    QChar m_kind;
    QString m_path;
    QFileSystemModel* m_fs = nullptr;
    QTreeView* m_tree = nullptr;
    QLabel* m_current = nullptr;
};

// TDBVar.EditPosParams: the front desk's "参数设置".
void EditPosParams();

} // namespace admin
