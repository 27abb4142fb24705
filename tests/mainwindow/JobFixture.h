// Set-up of the device job tests: a simulated keyboard of a model opened by the profile's
// device object, the profile at the model's defaults, and the progress dialog run modally.
#pragma once

#include "CVornDialogProgress.h"
#include "DeviceWorker.h"
#include "ShellFixture.h"

#include <functional>

class JobTest : public ShellTest {
  protected:
    void TearDown() override;

    // Connects a keyboard of the model and opens it, as the main window does.
    void Open(int model);
    // A fresh keyboard of the model in place of the one connected, opened.
    void PlugInNewKeyboard(int model);
    // Runs the progress dialog with the job; script runs once from inside its loop.
    INT_PTR RunJob(int job, const std::function<void(CVornDialogProgress&)>& script = {});
    // The keyboard answers nothing, and holds the job at its next report until released: a
    // job started now runs for as long as the test needs.
    void StallKeyboard();
    // The stalled job goes on: the keyboard takes its reports and answers none, so it fails
    // soon.
    void ReleaseKeyboard();
};

// Waits until the worker of the last job has ended; false when it still runs.
bool WaitForWorker();
