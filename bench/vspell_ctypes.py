"""vspell_ctypes.py: VSPELL32's operations for the benchmark scripts, through ctypes: the build's
engine loaded once, and one dictionary opened with VS_OPT_IGNORE_SINGLE as the only option, so
that every word of two letters or more is looked up whatever its shape."""
import ctypes
import os

VS_OPT_IGNORE_SINGLE = 0x0004  # include/vspell.h: one-letter words are accepted


def load(bin_dir):
    """VSPELL32.dll of the build's bin directory, its operations typed."""
    lib = ctypes.CDLL(os.path.join(bin_dir, "VSPELL32.dll"))
    lib.VSInit.restype = ctypes.c_void_p
    lib.VSOpenStandard.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_short]
    lib.VSIsWordCorrect.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    lib.VSEnableSpellOptions.argtypes = [ctypes.c_void_p, ctypes.c_ushort]
    lib.VSShutdown.argtypes = [ctypes.c_void_p]
    lib.VSGetSuggestions.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p,
                                     ctypes.c_int]
    if hasattr(lib, "VSGetSuggestionsInContext"):
        lib.VSGetSuggestionsInContext.argtypes = [ctypes.c_void_p, ctypes.c_char_p,
                                                  ctypes.c_char_p, ctypes.c_char_p,
                                                  ctypes.c_char_p, ctypes.c_int]
    return lib


class Dictionary:
    """One speller with `vtd` as its standard dictionary; `None` from open() when it does not
    open. Use it in a with block so the speller is shut down."""

    def __init__(self, lib, vtd):
        self.lib, self.vtd, self.handle = lib, vtd, None

    def __enter__(self):
        self.handle = self.lib.VSInit()
        if not self.lib.VSOpenStandard(self.handle, self.vtd.encode(), 1):
            self.lib.VSShutdown(self.handle)
            self.handle = None
            return None
        self.lib.VSEnableSpellOptions(self.handle, VS_OPT_IGNORE_SINGLE)
        return self

    def __exit__(self, *exc):
        if self.handle is not None:
            self.lib.VSShutdown(self.handle)
        return False

    def correct(self, word):
        return bool(self.lib.VSIsWordCorrect(self.handle, word.encode("cp1252", "replace")))
