/* tolven_settings.h: the plug-in's settings as the plug-in and its hosts agree on them: the
 * interface version spoken with the host, the settings file, its section and keys, the default
 * dictionary names and how much of a stored path a read takes. The plug-in reads and writes the
 * file; a host that prepares the engine itself (`tolven pipe`) or edits the file (`tolven
 * settings`, `--dict`) names each of these from here. */
#ifndef TOLVEN_SETTINGS_H
#define TOLVEN_SETTINGS_H

/* The plug-in interface version: ems_plugin_version's answer, and the one a host introduces
 * itself with to ems_plugin_init. */
#define kInterfaceVersion 3

/* The settings file, in the host's configuration directory, and its one section. */
#define kSettingsFileName "TOLVEN32.INI"
#define kConfigSection "Config"

/* The keys of that section: the two dictionary paths, the engine's option bits, its
 * suggestions limit and its cache size. */
#define kStandardDictKey "StandardDictPath"
#define kCustomDictKey "CustomDictPath"
#define kSpellOptionsKey "Spell Options"
#define kSuggestionsLimitKey "Suggestions Limit"
#define kCacheSizeKey "Cache Size"

/* The default dictionaries: the standard one in the plug-in directory (then by its bare name),
 * the custom one in the configuration directory. */
#define kStandardDictName "AMERICAN.VTD"
#define kCustomDictName "custom.vtc"

/* The size given to a profile read of a path: at most 258 characters of a stored path are
 * used. */
#define kPathReadSize 259

#endif /* TOLVEN_SETTINGS_H */
