/* ems-win.h: the mail client's plug-in interface as TOLVEN32 sees it: the host's records, each
 * with its S tag and P pointer type, and the entry points that the plug-in exports (stdcall,
 * undecorated, ordinals 1-7 in tolven32.def). On Win32 every field is 32 bits wide and the
 * records have the host's exact layout; natively pointers are 64-bit and only the order holds. */
#ifndef EMS_WIN_H
#define EMS_WIN_H

#include <windows.h>
#include <stddef.h>

typedef struct emsAddressS {
    LONG size;                /* the record's size field */
    char* address;            /* an e-mail address */
    char* realname;           /* the person's name that goes with the address */
    struct emsAddressS* next; /* the next entry of a list */
} emsAddress, *emsAddressP;

typedef struct emsMailConfigS {
    LONG size;           /* the record's size field */
    HWND* eudoraWnd;     /* the host's main window */
    char* configDir;     /* the host's directory for the plug-in */
    emsAddress userAddr; /* the user's address, contained whole */
} emsMailConfig, *emsMailConfigP;

typedef struct emsPluginInfoS {
    LONG size;         /* the record's size field; the plug-in never writes it */
    LONG numTrans;     /* number of translators offered */
    LONG numAttachers; /* number of attachers offered; the plug-in never writes it */
    LONG numSpecials;  /* number of Special-menu items offered */
    char* desc;        /* the plug-in's description, a heap block handed to the host */
    LONG id;           /* the plug-in's id */
    HICON* icon;       /* a heap block holding the plug-in's icon handle */
} emsPluginInfo, *emsPluginInfoP;

typedef struct emsMenuS {
    LONG size;  /* the record's size field */
    LONG id;    /* item number, counted from 1 */
    char* desc; /* the item's text, a heap block handed to the host */
} emsMenu, *emsMenuP;

#if defined(_WIN32) && !defined(_WIN64) && defined(__cplusplus)
static_assert(sizeof(emsAddress) == 16, "emsAddress is 16 bytes");
static_assert(offsetof(emsAddress, address) == 4 && offsetof(emsAddress, realname) == 8 &&
                  offsetof(emsAddress, next) == 12,
              "emsAddress layout");
static_assert(sizeof(emsMailConfig) == 28, "emsMailConfig is 28 bytes");
static_assert(offsetof(emsMailConfig, eudoraWnd) == 4 && offsetof(emsMailConfig, configDir) == 8 &&
                  offsetof(emsMailConfig, userAddr) == 12,
              "emsMailConfig layout");
static_assert(sizeof(emsPluginInfo) == 28, "emsPluginInfo is 28 bytes");
static_assert(offsetof(emsPluginInfo, numTrans) == 4 &&
                  offsetof(emsPluginInfo, numAttachers) == 8 &&
                  offsetof(emsPluginInfo, numSpecials) == 12 &&
                  offsetof(emsPluginInfo, desc) == 16 && offsetof(emsPluginInfo, id) == 20 &&
                  offsetof(emsPluginInfo, icon) == 24,
              "emsPluginInfo layout");
static_assert(sizeof(emsMenu) == 12, "emsMenu is 12 bytes");
static_assert(offsetof(emsMenu, id) == 4 && offsetof(emsMenu, desc) == 8, "emsMenu layout");
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes of the entry points. */
#define EMSR_OK 0           /* success */
#define EMSR_NOT_RUN 1      /* ems_special_hook did not run its command */
#define EMSR_UNKNOWN_ITEM 3 /* ems_special_info was asked for an item out of range */

LONG WINAPI ems_plugin_version(short* api_version);
LONG WINAPI ems_plugin_init(void** globals, short eudAPIVersion, emsMailConfigP mailConfig,
                            emsPluginInfoP pluginInfo);
LONG WINAPI ems_special_info(void* globals, emsMenuP specialMenu);
LONG WINAPI ems_special_hook(void* globals, emsMenuP specialMenu);
LONG WINAPI ems_plugin_config(void* globals, emsMailConfigP mailConfig);
LONG WINAPI ems_plugin_finish(void* globals);
LONG WINAPI ems_free(void* mem);

#ifdef __cplusplus
}
#endif

#endif /* EMS_WIN_H */
