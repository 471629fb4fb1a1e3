// The Ctrl-C check shared by the plain and the threaded walk.
#pragma once

namespace vindrel::test {

// Starts a json search on a tree whose output far exceeds a shrunk, unread pipe, so the
// process must block in the middle of the walk whatever the machine's speed; sends SIGINT once
// the walk has begun, then drains the pipe. Expects exit status 130 and a finish event that
// says aborted, with fewer matches than the tree holds. Nothing depends on timing.
void ExpectCtrlCAbortsTheSearch(bool threaded);

}  // namespace vindrel::test
