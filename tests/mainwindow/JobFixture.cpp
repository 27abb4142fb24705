/*
 * Supplies the job test fixture's steps around a simulated keyboard and the profile's device
 * object: Open connects a model and opens it at the model's defaults, PlugInNewKeyboard swaps the
 * keyboard under an open profile, and RunJob shows the progress dialog modally with a script run
 * inside its loop.
 */
#include "JobFixture.h"

#include "CKeyboardProfile.h"
#include "DialogDriver.h"
#include "SimulatedDiscovery.h"
#include "SimulatedKeyboard.h"
#include "SkinGeometry.h"

namespace {

constexpr DWORD WORKER_END_WAIT_MS = 10000;

} // namespace

bool WaitForWorker() {
    return DeviceWorker::WaitForEnd(WORKER_END_WAIT_MS);
}

void JobTest::TearDown() {
    // A stalled keyboard is released first, or the worker waited for below would not end within
    // its ten seconds.
    if (Keyboard) {
        ReleaseKeyboard();
    }
    EXPECT_TRUE(WaitForWorker());
    gui::PumpMessages();
    ShellTest::TearDown();
}

void JobTest::Open(int model) {
    Connect(model);
    theProfile.UiScale = UiScaleForScreenHeight(::GetSystemMetrics(SM_CYSCREEN));
    theProfile.Language = LANGUAGE_ZH_CN;
    theProfile.ResetToDefaults();
    ASSERT_TRUE(theProfile.Device.__createDev());
}

void JobTest::PlugInNewKeyboard(int model) {
    theProfile.Device.__closeDev();
    Keyboard = std::make_shared<SimulatedKeyboard>(model);
    UseSimulatedKeyboard(Keyboard);
    ASSERT_TRUE(theProfile.Device.__createDev());
}

INT_PTR JobTest::RunJob(int job, const std::function<void(CVornDialogProgress&)>& script) {
    CVornDialogProgress dialog;
    dialog.Job = job;
    return gui::RunModal(dialog, [&](CDialog&) {
        if (script) {
            script(dialog);
        }
    });
}

void JobTest::StallKeyboard() {
    Keyboard->setSilent(true);
    Keyboard->setStalled(true);
}

void JobTest::ReleaseKeyboard() {
    Keyboard->setStalled(false);
}
