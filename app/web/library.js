// JavaScript the page's C++ calls into. SDL2's audio uses two runtime helpers from its inline
// JavaScript, which cannot declare them; hordeKeepRuntimeHelpers declares them so the linker
// keeps them.
mergeInto(LibraryManager.library, {
  hordeKeepRuntimeHelpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  hordeKeepRuntimeHelpers: function () {},
});
