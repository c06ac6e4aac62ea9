#pragma once

// A window test whose every test function drives a program of its own,
// started before the function and ended after it. A test case that needs
// more before each function (a box added, a panel shown) has its own init()
// that calls startProgram() first.

#include "support/RunningProgram.h"

#include <QObject>

#include <memory>

namespace velmora {

class ProgramTestCase : public QObject
{
    Q_OBJECT
protected:
    std::unique_ptr<RunningProgram> p;

    void startProgram() { p = std::make_unique<RunningProgram>(); }

protected slots:
    void init() { startProgram(); }
    void cleanup() { p.reset(); }
};

} // namespace velmora
