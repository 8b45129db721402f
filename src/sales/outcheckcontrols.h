#pragma once
// OutCheckControls: what the sales-out window's controls say to its rules, owned by the window:
// the view the save's checks read (shown fields, names, column titles, loaded values, rights),
// the environment of the goods look-up routes, and what the checks rewrote put back into the
// controls. The window keeps only the focus on a refusal.

namespace sales {

class TOutMemo_F;
struct OutCheckView;
struct OutRouteEnv;
struct SalesOutDraft;

class OutCheckControls {
public:
    explicit OutCheckControls(TOutMemo_F& form) : f(form) {}

    OutCheckView View() const;
    OutRouteEnv RouteEnv() const;
    // What the checks rewrote (header boxes, points, lines, created controls) back into the window.
    void Apply(const SalesOutDraft& d);

private:
    TOutMemo_F& f;
};

}  // namespace sales
