#pragma once
// A stand-in for the goods picker by category ("TSelByType_F"): hands back what the test sets.

#include <QDialog>
#include <QVariantList>

class FakeSelByType : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ResultKind MEMBER ResultKind)
    Q_PROPERTY(QString BigTypeFilter MEMBER BigTypeFilter)
public:
    using QDialog::QDialog;
    int ResultKind = -1;
    QString BigTypeFilter;
    QVariantList records;
    Q_INVOKABLE QVariantList ResultRecords() const { return records; }
};
