/* The bare baseline of key latency: a plain Xlib window that writes one byte to
 * a TCP socket for every key press it gets. bench_player connects it to its
 * own listener and times XTest key presses against the bytes' arrival.
 *
 *   keyprobe PORT [X Y]     (the window is named "keyprobe"; X Y: where it stands,
 *                            out of the way of a player's window) */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 4) {
        fprintf(stderr, "usage: keyprobe PORT [X Y]\n");
        return 2;
    }
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in addr = {0};
    addr.sin_family = AF_INET;
    addr.sin_port = htons((unsigned short)atoi(argv[1]));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (sock < 0 || connect(sock, (struct sockaddr *)&addr, sizeof addr) != 0) {
        perror("keyprobe: connect");
        return 1;
    }
    const int one = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "keyprobe: no X display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const int x = argc == 4 ? atoi(argv[2]) : 0;
    const int y = argc == 4 ? atoi(argv[3]) : 0;
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, 240, 120, 0,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
    XSizeHints *hints = XAllocSizeHints();
    if (hints) {
        /* The window manager keeps a position the user asked for. */
        hints->flags = USPosition;
        hints->x = x;
        hints->y = y;
        XSetWMNormalHints(display, window, hints);
        XFree(hints);
    }
    XStoreName(display, window, "keyprobe");
    XSelectInput(display, window, KeyPressMask | StructureNotifyMask);
    XMapRaised(display, window);
    XFlush(display);

    struct pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {sock, POLLIN, 0}};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == KeyPress && send(sock, "k", 1, MSG_NOSIGNAL) != 1)
                return 0;
        }
        if (poll(fds, 2, -1) < 0)
            return 1;
        /* The bench closes its end when the run is over. */
        if (fds[1].revents) {
            char c;
            if (recv(sock, &c, 1, 0) <= 0)
                return 0;
        }
    }
}
