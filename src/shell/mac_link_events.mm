#include "mac_link_events.h"

#include <QStringList>

#include <utility>

#import <AppKit/AppKit.h>
#import <CoreServices/CoreServices.h>
#import <Foundation/Foundation.h>

namespace {

std::function<void(const QString &)> &receiver()
{
    static std::function<void(const QString &)> current;
    return current;
}

QStringList &keptLinks()
{
    static QStringList kept;
    return kept;
}

void receive(const QString &link)
{
    if (receiver())
        receiver()(link);
    else
        keptLinks().append(link);
}

} // namespace

// Receives "get URL" Apple events. The toolkit installs its own handler for them while the
// application finishes launching, so this one is installed again just after that.
@interface LumivoLinkEvents : NSObject
- (void)install;
- (void)applicationWillFinishLaunching:(NSNotification *)notification;
- (void)handleGetURL:(NSAppleEventDescriptor *)event
      withReplyEvent:(NSAppleEventDescriptor *)reply;
@end

@implementation LumivoLinkEvents

- (void)install
{
    [[NSAppleEventManager sharedAppleEventManager] setEventHandler:self
                                                       andSelector:@selector(handleGetURL:withReplyEvent:)
                                                     forEventClass:kInternetEventClass
                                                        andEventID:kAEGetURL];
}

- (void)applicationWillFinishLaunching:(NSNotification *)notification
{
    (void) notification;
    [self install];
}

- (void)handleGetURL:(NSAppleEventDescriptor *)event
      withReplyEvent:(NSAppleEventDescriptor *)reply
{
    (void) reply;
    NSString *text = [[event paramDescriptorForKeyword:keyDirectObject] stringValue];
    if (text != nil)
        receive(QString::fromNSString(text));
}

@end

namespace lumivo::shell {

void startLinkEvents()
{
    static LumivoLinkEvents *events = nil;
    if (events != nil)
        return;
    events = [[LumivoLinkEvents alloc] init];
    [events install];
    // Observers added after the application's delegate hear the notification after it.
    [[NSNotificationCenter defaultCenter] addObserver:events
                                             selector:@selector(applicationWillFinishLaunching:)
                                                 name:NSApplicationWillFinishLaunchingNotification
                                               object:nil];
}

void setLinkEventReceiver(std::function<void(const QString &link)> newReceiver)
{
    receiver() = std::move(newReceiver);
    const QStringList kept = std::exchange(keptLinks(), {});
    for (const QString &link : kept)
        receive(link);
}

} // namespace lumivo::shell
