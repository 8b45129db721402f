/*
 * Keeps the dialog's state as a hash of CtlState by control name and runs the rule table over it.
 * The constructor seeds the hash from the catalogue, and fill pushes the parameters through setOn
 * and setText, so check box and radio rules cascade during loading as they do for the operator.
 * The edition is applied after the values, and the result is recorded so that a later save can
 * tell what changed. Setters store the new state before running rules, and a setter that finds
 * nothing to change stops there, which is what brings circular rules to an end. value turns a
 * state back into the string to save.
 */
#include "admin/paramodel.h"

#include <cstring>

#include "admin/paracatalogue.h"
#include "core/prninfor.h"
#include "core/setup.h"
#include "core/tsyspara.h"

namespace admin::para {

namespace {

const QString kParaYes = QStringLiteral("Y");
const QString kParaNo = QStringLiteral("N");

// The rules by governing control.
const QMultiHash<QString, const Rule*>& rulesByTrigger()
{
    // Built on first use. It holds pointers into the vector of rules(), so that table must stay
    // unchanged once built.
    static const QMultiHash<QString, const Rule*> index = [] {
        QMultiHash<QString, const Rule*> h;
        for (const Rule& r : rules())
            h.insert(QString::fromLatin1(r.trigger), &r);
        return h;
    }();
    return index;
}

// The stored value of a control's key as the parameters hold it.
QString storedValue(const TSysPara& p, const Control& c)
{
    const QString key = c.keyName();
    if (key == QLatin1String("SysModel"))
        return QString::number(p.SysModel);
    // The two backup paths live in Setup, not in TSysPara, so they are answered before the field
    // lookup. A key that findField does not know gives an empty string.
    if (key == QLatin1String("TrSetup.BakPath"))
        return Setup.BakPath;
    if (key == QLatin1String("TrSetup.AutoBakPath"))
        return Setup.AutoBakPath;
    const syspara::Field* f = syspara::findField(key);
    return f ? p.*f->member : QString();
}

} // namespace

ParaModel::ParaModel(char edition) : m_edition(edition)
{
    for (const Control& c : catalogue()) {
        CtlState& s = m_states[c.objectName()];
        s.shown = !c.has(StartHidden) && !c.has(NeverShown);
        s.enabled = !c.has(StartDisabled);
        s.on = c.kind == Kind::Radio && c.has(Default);
        s.limit = c.maxLen;
    }
    // Runs after the catalogue loop so that it overrides what the loop set; operator[] creates the
    // entry when the catalogue has no row of that name.
    for (const char* hidden : {"gbHold", "lPreRetailPara", "lPreJobPara"})
        m_states[S(hidden)].shown = false;
}

const CtlState& ParaModel::state(const QString& name) const
{
    // One shared default for unknown names: off, empty, shown and enabled. Reading through
    // constFind does not insert, so asking for a name leaves the hash as it was.
    static const CtlState none;
    const auto it = m_states.constFind(name);
    return it == m_states.constEnd() ? none : it.value();
}

CtlState& ParaModel::at(const QString& name) { return m_states[name]; }

void ParaModel::runRules(const QString& name)
{
    // Rules call setOn, which comes back here, so m_depth counts the nesting and maxDepth keeps
    // its peak. Rows marked comboChoice are skipped, because those belong to setText.
    ++m_depth;
    maxDepth = qMax(maxDepth, m_depth);
    const auto range = rulesByTrigger().equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        if (!(*it)->comboChoice)
            (*it)->run(*this, name);
    --m_depth;
}

void ParaModel::setOn(const QString& name, bool on)
{
    const Control* c = find(name);
    // The group's other buttons go off first, each running its rules. Those rules therefore see
    // the newly chosen button still off, and its own rules run last and have the final word.
    if (on && c && c->kind == Kind::Radio && c->group) {
        for (const Control* other : radiosOf(c->group))
            if (other != c && this->on(other->objectName())) {
                at(other->objectName()).on = false;
                runRules(other->objectName());
            }
    }
    // The reference is taken only after the group loop, and not used after runRules: rules can
    // insert new names into m_states, and a growing QHash may move its entries.
    CtlState& s = at(name);
    if (s.on == on)
        return;
    // Stored before the rules run, because they read the state through on(). A rule that sets this
    // control to the same value again returns at the test above.
    s.on = on;
    runRules(name);
}

void ParaModel::setText(const QString& name, const QString& text, bool byOperator)
{
    CtlState& s = at(name);
    if (s.text == text)
        return;
    s.text = text;
    // Text set by the program, as in fill, stops here and runs no combo rule; a caller that needs
    // the rule's effect has to run it itself.
    if (!byOperator)
        return;
    ++m_depth;
    maxDepth = qMax(maxDepth, m_depth);
    const auto range = rulesByTrigger().equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        if ((*it)->comboChoice)
            (*it)->run(*this, name);
    --m_depth;
}

// Visibility and enabled state run no rules. Hiding a control leaves its tick in place, so code
// that hides one and wants it off must also call setOn.
void ParaModel::setShown(const QString& name, bool shown) { at(name).shown = shown; }
void ParaModel::setEnabled(const QString& name, bool enabled) { at(name).enabled = enabled; }
void ParaModel::setLimit(const QString& name, int limit) { at(name).limit = limit; }

void ParaModel::fill(const TSysPara& p, bool posOnly)
{
    m_posOnly = posOnly;
    // No page is in front while filling. permitOutRule asks its question only on "tsRemainNum", so
    // loading cannot raise it.
    activePage.clear();
    setText(S("MemoPosStyle"), QString());
    setText(S("eAutoBakFile"), S("\\自动备份") + Setup.DBName + QLatin1Char('.') + PrnInfor.BakFileExt);

    // The database values first, the workstation values (APara.ini, one-value files) after them.
    const auto local = [](const Control& c) {
        // A key without a field makes f null and counts as not local, so it is filled in the first
        // pass.
        const syspara::Field* f = c.key ? syspara::findField(c.keyName()) : nullptr;
        return f && f->source != syspara::Src::PaEx && f->source != syspara::Src::PaExThenEmd
               && f->source != syspara::Src::PaExRepair && f->source != syspara::Src::SPara;
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Control& c : catalogue()) {
            // Pass 0 takes the rows that are not local and pass 1 the local ones, so each row with
            // a key is filled once. A rule run by an early row can set a later control, whose own
            // stored value then replaces that.
            if (!c.key || local(c) != (pass == 1))
                continue;
            const QString name = c.objectName();
            const QString v = storedValue(p, c);
            switch (c.kind) {
            case Kind::Check:
                // Only an exact "Y" ticks the box; an empty or missing value unticks it.
                setOn(name, v == kParaYes);
                break;
            case Kind::Radio: {
                // Own-key buttons are selected by "Y"; a shared key selects the button of its value;
                // nothing selected leaves the group's default.
                const QString want = c.keyName() == QLatin1String("ComDivMode") ? v.trimmed() : v;
                // A button is only switched on here. setOn takes the group's default off when a
                // stored value matches another button.
                if (want == QString::fromLatin1(c.value))
                    setOn(name, true);
                break;
            }
            case Kind::Password:
                // The stored password is not put in the edit. SaveValues skips an empty one, so an
                // untouched edit keeps the old password.
                setText(name, QString());
                break;
            default:
                setText(name, c.keyName() == QLatin1String("AppTitle") && v.trimmed().isEmpty() ? p.OrigAppTitle : v);
                break;
            }
            // The baseline for ValidateParas, which queries the goods table only if the box
            // differs from this at OK.
            if (name == QLatin1String("cbFourDir"))
                fourDirAtLoad = on(name);
        }
    }
    // The loop above set these texts without byOperator, so the rule that shows or hides their
    // factor edits has not run; it is run here by hand.
    for (const char* combo : {"ePreRetailType", "ePreJobType"})
        for (const Rule& r : rules())
            if (std::strcmp(r.trigger, combo) == 0)
                r.run(*this, S(combo));

    // Set directly, because the rule of rbBatchOut runs only on a change and may not have run at
    // all. A box that ends up hidden is then unticked.
    setShown(S("cbOutRidByClient"), on(S("rbBatchOut")));
    if (!shown(S("cbOutRidByClient")))
        setOn(S("cbOutRidByClient"), false);
    if (!shown(S("cbSellerFromStuff")))
        setOn(S("cbSellerFromStuff"), false);
    // Applied before the loaded values are recorded, so a value the edition forces counts as
    // loaded and not as a change.
    applyEdition();

    // What each control would save as filled: the front desk's variant saves a key of another page
    // only when this changed.
    for (const Control& c : catalogue())
        if (c.key && (c.kind != Kind::Radio || on(c.objectName()) || !m_loaded.contains(c.keyName())))
            m_loaded.insert(c.keyName(), value(c));

    // Hides the top-level pages except tsDevice. Only visibility changes and no rule runs, so the
    // ticks and texts stay as recorded above.
    if (posOnly) {
        for (const Page& pg : pages())
            if (!pg.parent && std::strcmp(pg.name, "tsDevice") != 0)
                setShown(S(pg.name), false);
        setShown(S("lPosHInt"), false);
        setShown(S("cbHideCharge"), false);
        activePage = S("tsDevice");
    }
}

// Overrides what the stored values set, according to the edition character. Where a box's
// visibility depends on another box, it is set here directly as well, since the rule for it runs
// only on a change.
void ParaModel::applyEdition()
{
    const char e = m_edition;
    const bool med = medicine();
    const bool common = e == '0' || med;
    for (const char* c : {"cbViewCreate_Date", "cbViewFace_Quali", "cbViewChk_Conclu"})
        setShown(S(c), common);
    setShown(S("cbCarCareWarn"), e == '4');
    if (e != '4')
        setOn(S("cbCarCareWarn"), false);
    setEnabled(S("cbViewAuthorNo"), e == '0' || e == '2' || e == '4');
    setShown(S("cbAuthorNoOfIn"), on(S("cbViewAuthorNo")));
    if (!shown(S("cbAuthorNoOfIn")))
        setOn(S("cbAuthorNoOfIn"), false);
    setShown(S("tsFix"), e == '4');
    setShown(S("tsReci"), e == '1');
    activePage = S("tsPara");
    if (!med) {
        setShown(S("gbArith"), false);
        // If this changes the selection, outArithRule runs and resets the batch and negative-stock
        // boxes before the lines below.
        setOn(S("rbFirstOut"), true);
        setShown(S("cbClientGSPWarn"), false);
        setShown(S("cbSupplyGSPWarn"), false);
    }
    if (e == '5') {
        setShown(S("cbNeedAudit"), true);
        setShown(S("cbNeed_InAudit"), true);
        const bool either = on(S("cbNeedAudit")) || on(S("cbNeed_InAudit"));
        setShown(S("cbAuditManEdit"), either);
        setShown(S("cbAuditDateEdit"), either);
    } else {
        for (const char* c : {"cbNeedAudit", "cbNeed_InAudit", "cbAuditManEdit", "cbAuditDateEdit"})
            setShown(S(c), false);
        // With both boxes ticked, the first call runs auditRule while cbNeed_InAudit is still on,
        // which shows the two audit edits again. The second call runs it with both off and hides
        // them, so the unticking has to come after the hiding loop and cover both boxes.
        setOn(S("cbNeedAudit"), false);
        setOn(S("cbNeed_InAudit"), false);
    }
    if (e == '1' || e == '3')
        setShown(S("cbViewPact"), false);
    setShown(S("gbHold"), on(S("cbViewHold")) && shown(S("cbViewHold")));
    // ApplyOutArithRules hides this box for the same editions, but it may not have run during the
    // fill.
    if (med)
        setShown(S("cbOBatchNo"), false);
    if (e == '1')
        setShown(S("cbOnlyCnMedi"), true);
}

QString ParaModel::value(const Control& c) const
{
    const CtlState& s = state(c.objectName());
    switch (c.kind) {
    case Kind::Check:
        // A ShownOnly box saves "Y" only while it is also visible; a hidden one saves "N" and
        // keeps its tick.
        if (c.has(ShownOnly))
            return s.on && s.shown ? kParaYes : kParaNo;
        return s.on ? kParaYes : kParaNo;
    case Kind::Radio:
        // An unselected button yields "N". That is right for a button with its own key; for a
        // shared key SaveValues drops the unselected buttons.
        return s.on ? QString::fromLatin1(c.value) : kParaNo;
    case Kind::Combo:
    case Kind::Edit:
        return c.has(Trimmed) ? s.text.trimmed() : s.text;
    default:
        return s.text;
    }
}

} // namespace admin::para
