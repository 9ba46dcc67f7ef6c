// Termination asked for from outside the game: a desktop logout or a
// service manager sends SIGTERM and kills the process a little later. The
// request is only noted here; the main loop sees it at its next turn and
// ends the game in order, without the quit question.
#pragma once

namespace plat {

// Starts noting termination requests (the earlier handling is kept to be
// put back by StopWatchingTermination). Clears an earlier request.
void WatchTermination();
void StopWatchingTermination();
// True once a termination request arrived since WatchTermination.
bool TerminationRequested();

}  // namespace plat
