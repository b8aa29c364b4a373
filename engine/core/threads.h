#pragma once
// Whether this build can start threads. A browser build without shared memory (a page
// served without cross-origin isolation) has none: work meant for a worker thread then
// runs on the calling thread, to the same result.
namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace engine
