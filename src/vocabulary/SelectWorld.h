#pragma once

namespace fd {

// Which city a social sign-in continues with.
enum class SelectWorld : int { None = 0, Current = 1, Other = 2 };

}  // namespace fd
