#pragma once

#include <QThreadPool>

#include <functional>

namespace platform {

// The threads that decode the pictures a window waits for, kept for the whole run.
QThreadPool* decodingThreads();

// Runs the task on one of the preparing threads, kept for the whole run apart from the decoding threads, for
// the work nobody waits for: pictures decoded ahead of being asked for, thumbnail entries written after a
// picture was shown. They run below the priority of the rest of the program, so that what they do never takes
// the processor from what the user waits for.
void startPreparing(std::function<void()> task);

} // namespace platform
