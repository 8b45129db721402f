#pragma once
// The state of the system parameter dialog without its window: the value, visibility and
// enabled state of every control (and of its groups, labels and page tabs), the control rules that
// tie them together, and the filling from SysPara. The window mirrors this state and passes the
// operator's changes in; the checks and the save read it (admin/parasave.h).
//
// A rule belongs to the control whose change runs it (one table, pararules.cpp). It runs only on
// a real change of that control's state, by the operator or by another rule, while filling too.

#include <QHash>
#include <QString>
#include <vector>

struct TSysPara;

namespace admin::para {

struct Control;

struct CtlState {
    bool on = false; // check box ticked, radio button selected
    QString text;
    bool shown = true;
    bool enabled = true;
    int limit = 0;   // most characters typed into an edit (0: no limit); longer text is kept
};

class ParaModel {
public:
    explicit ParaModel(char edition);

    char edition() const { return m_edition; }
    bool medicine() const { return m_edition == '1' || m_edition == '3' || m_edition == '5'; }

    // The state of a control, group, label or page by its objectName (a default one when unknown).
    const CtlState& state(const QString& name) const;
    bool on(const QString& name) const { return state(name).on; }
    QString text(const QString& name) const { return state(name).text; }
    bool shown(const QString& name) const { return state(name).shown; }
    bool enabled(const QString& name) const { return state(name).enabled; }

    // Ticks or unticks a box, or selects a radio button (its group's others unselected); the
    // rules of each control that really changes run.
    void setOn(const QString& name, bool on);
    // The text of an edit or combo box; a combo's rule runs when the operator chose it.
    void setText(const QString& name, const QString& text, bool byOperator = false);
    void setShown(const QString& name, bool shown);
    void setEnabled(const QString& name, bool enabled);
    void setLimit(const QString& name, int limit);

    // Fills every control from the parameters, then applies the edition (the dialog's creation).
    // posOnly: the front desk's variant, its device page alone.
    void fill(const TSysPara& p, bool posOnly = false);
    bool posOnly() const { return m_posOnly; }

    // The value a control saves (its catalogue row tells how), and the value it was filled with.
    QString value(const Control& c) const;
    QString loadedValue(const QString& key) const { return m_loaded.value(key); }

    // The page in front and the control to take the focus (set by checks that refuse).
    QString activePage = QStringLiteral("tsPara");
    QString focus;
    bool fourDirAtLoad = false;

    // How deep the rules called each other: the deepest cascade since the last reset.
    int maxDepth = 0;

    // The negative-stock question of 允许负库存: true when the box may stay unticked.
    static bool MayForbidNegativeStock();

private:
    CtlState& at(const QString& name);
    void runRules(const QString& name);
    void applyEdition();

    char m_edition;
    bool m_posOnly = false;
    int m_depth = 0;
    QHash<QString, CtlState> m_states;
    QHash<QString, QString> m_loaded; // key -> value as filled
};

// The rules (pararules.cpp): the governing control and what its change does.
struct Rule {
    const char* trigger;
    void (*run)(ParaModel& m, const QString& trigger);
    bool comboChoice; // a combo box's rule: runs only on the operator's choice
};
const std::vector<Rule>& rules();

// The rules the OK step runs again, and the out-algorithm rule of the fill.
void ApplyOutArithRules(ParaModel& m);
void ApplySelfDefRules(ParaModel& m);

} // namespace admin::para
