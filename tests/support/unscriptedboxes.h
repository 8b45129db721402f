#pragma once
// The message host of a test that scripted none: a box that nobody answers would wait for a click
// forever and hang the run, so it fails the test instead and is answered with its default.

#include "core/msghost.h"

class UnscriptedBoxes : public IMessageHost {
public:
    int messageBox(MsgKind kind, const QString& caption, const QString& text) override;
    int messageBox3(const QString& caption, const QString& text, const QString& b1, const QString& b2,
                    const QString& b3) override;
    int inputBox(const QString& prompt, QString& value, QChar kind, int maxLength) override;
};

// For a test that drives the real box windows itself (from a timer in their event loop).
class RealBoxes {
public:
    RealBoxes() : m_previous(setMessageHost(nullptr)) {}
    ~RealBoxes() { setMessageHost(m_previous); }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

private:
    IMessageHost* m_previous;
};
