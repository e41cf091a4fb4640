// Where a Windows program of ours looks for the libraries it loads after its
// start: in System32 only, never in the current folder, the PATH or the
// program's own folder, which another user may be able to write to.
#pragma once

namespace velunar::platform {

// Call first thing in main. The call that does it came to Windows 7 with an
// update (KB2533623); a system without it keeps its own search order rather
// than refusing to start the program.
void RestrictDllSearchToSystem();

}  // namespace velunar::platform
