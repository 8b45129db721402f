#pragma once
// What the case windows' history memos share: the little phrase button whose menu appends an
// entry to a memo, and the double-click that enlarges a memo over its column (its label red) and
// a second one that restores it. A memo's label is the child named "l" + the memo's name without
// its leading 'e'.
//
//   PopBodyChk = MakePhraseButton(host, "btnBodyChk", hint, BodyCheckPhrases(), [this] { return eBody_Chk; });
//   m_enlarger = new MemoEnlarger(this, {{eMain_Info, eOld_His}, {eNow_His, eDrug_His}});

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

class QMenu;
class QPlainTextEdit;
class QWidget;

namespace clinic {

// A "..." button in host named name with hint; its menu (named "Pop" + name without "btn") pops up
// 5 pixels left of the button's foot, and each entry appends itself to memo() (AppendPhrase).
QMenu* MakePhraseButton(QWidget* host, const QString& name, const QString& hint, const QStringList& phrases,
                        const std::function<QPlainTextEdit*()>& memo, bool abbreviation = false);

class MemoEnlarger : public QObject {
public:
    // columns: the memos of each column, top to bottom; a double-click on any of them toggles it.
    MemoEnlarger(QWidget* form, const QList<QList<QPlainTextEdit*>>& columns);

    // Enlarges memo (the other memos of its column and their labels hidden, its label red), or
    // restores its column when it is the enlarged one.
    void toggle(QPlainTextEdit* memo);
    bool isEnlarged(const QPlainTextEdit* memo) const { return m_enlarged.contains(memo); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* label(const QPlainTextEdit* memo) const;
    QWidget* m_form;
    QList<QList<QPlainTextEdit*>> m_columns;
    QList<const QPlainTextEdit*> m_enlarged;
};

} // namespace clinic
