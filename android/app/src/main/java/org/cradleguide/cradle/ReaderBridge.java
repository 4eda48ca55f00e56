package org.cradleguide.cradle;

import android.content.Context;
import android.graphics.Rect;
import android.os.Bundle;
import android.view.MotionEvent;
import android.view.View;
import android.view.ViewParent;
import android.view.accessibility.AccessibilityEvent;
import android.view.accessibility.AccessibilityManager;
import android.view.accessibility.AccessibilityNodeInfo;
import android.view.accessibility.AccessibilityNodeInfo.AccessibilityAction;
import android.view.accessibility.AccessibilityNodeProvider;

import java.util.ArrayList;
import java.util.List;

/**
 * What screen readers (TalkBack, Switch Access) see of the app: the native screen's semantics
 * tree as virtual views of SDL's surface. runtime/sdl/platform/android_reader.cpp hands each tree
 * over from the app's thread as flat arrays (a node's number is its index, its parent's number
 * -1 for a root) while a service is listening, and says what to announce; the provider builds an
 * AccessibilityNodeInfo a node, and a reader's request goes back through performAction, which
 * the native side only queues, to be done on the app's thread.
 *
 * Everything here but the calls from native code runs on the UI thread: a tree handed over is
 * posted there whole and never changed after.
 */
public final class ReaderBridge extends View.AccessibilityDelegate {
    // What a node can be asked to do: SemanticAction's bits (runtime/semantics/semantic_node.h).
    static final int ACTIVATE = 1, FOCUS = 2, SCROLL_UP = 4, SCROLL_DOWN = 8, SET_TEXT = 16;
    // A node's states as android_reader.cpp packs them, a heading's level above them.
    static final int FOCUSED = 1, CHECKABLE = 2, CHECKED = 4, EDITABLE = 8, EDITING = 16;
    static final int LEVEL_SHIFT = 8;

    private static final int NONE = Integer.MIN_VALUE;

    /** Set once the activity has made its surface; read from the app's thread. */
    private static volatile ReaderBridge attached;
    /** The native side asked once, so its natives are registered and may be called. */
    private static volatile boolean connected;

    /** One tree as the app handed it over; never changed once made. */
    private static final class Tree {
        final int generation;
        final int[] parents;
        final String[] roles, names, values;
        final int[] rects, states, actions;
        final List<List<Integer>> children = new ArrayList<>();
        final List<Integer> roots = new ArrayList<>();

        Tree(int generation, int[] parents, String[] roles, String[] names, String[] values,
                int[] rects, int[] states, int[] actions) {
            this.generation = generation;
            this.parents = parents;
            this.roles = roles;
            this.names = names;
            this.values = values;
            this.rects = rects;
            this.states = states;
            this.actions = actions;
            for (int i = 0; i < parents.length; ++i) children.add(new ArrayList<>());
            for (int i = 0; i < parents.length; ++i) {
                int parent = parents[i];
                if (parent >= 0 && parent < i) children.get(parent).add(i);
                else roots.add(i);
            }
        }

        int count() {
            return parents.length;
        }

        boolean has(int node) {
            return node >= 0 && node < parents.length;
        }

        /** In the surface's own pixels, which are the window's. */
        Rect rect(int node) {
            return new Rect(rects[node * 4], rects[node * 4 + 1], rects[node * 4 + 2],
                    rects[node * 4 + 3]);
        }

        boolean is(int node, int state) {
            return (states[node] & state) != 0;
        }

        boolean can(int node, int action) {
            return (actions[node] & action) != 0;
        }
    }

    private static final Tree EMPTY =
            new Tree(0, new int[0], new String[0], new String[0], new String[0], new int[0],
                    new int[0], new int[0]);

    private final View host;
    private final AccessibilityManager manager;
    private final Provider provider = new Provider();
    private Tree tree = EMPTY;
    private int accessibilityFocus = NONE;
    private int hovered = NONE;

    private ReaderBridge(View host) {
        this.host = host;
        this.manager =
                (AccessibilityManager) host.getContext().getSystemService(
                        Context.ACCESSIBILITY_SERVICE);
    }

    /** Makes `surface`'s accessibility the app's semantics tree. On the UI thread. */
    public static void attach(View surface) {
        ReaderBridge bridge = new ReaderBridge(surface);
        surface.setAccessibilityDelegate(bridge);
        surface.setImportantForAccessibility(View.IMPORTANT_FOR_ACCESSIBILITY_YES);
        // Exploring by touch arrives as hover events, which name no virtual view by themselves.
        surface.setOnHoverListener((view, event) -> bridge.hover(event));
        // The native side hands trees over only while a service listens; one starting now needs
        // the tree kept meanwhile.
        bridge.manager.addAccessibilityStateChangeListener(enabled -> {
            if (enabled && connected) treeWanted();
        });
        attached = bridge;
    }

    @Override
    public AccessibilityNodeProvider getAccessibilityNodeProvider(View view) {
        return provider;
    }

    // Called by the native side, on the app's thread.

    static boolean listening() {
        connected = true;
        ReaderBridge bridge = attached;
        return bridge != null && bridge.manager.isEnabled();
    }

    static void treeChanged(int generation, int[] parents, String[] roles, String[] names,
            String[] values, int[] rects, int[] states, int[] actions) {
        ReaderBridge bridge = attached;
        if (bridge == null) return;
        Tree next = new Tree(generation, parents, roles, names, values, rects, states, actions);
        bridge.host.post(() -> bridge.show(next));
    }

    static void announce(String text) {
        ReaderBridge bridge = attached;
        if (bridge == null) return;
        bridge.host.post(() -> bridge.host.announceForAccessibility(text));
    }

    // The native side's, registered by android_reader.cpp once it has found this class. Both
    // return at once: the request is done on the app's thread.

    /** Asks `action` (one of the bits above) of node `node` of tree `tree`. */
    static native void performAction(int tree, int node, int action, String text);

    /** A service started listening: the tree is wanted, changed or not. */
    static native void treeWanted();

    private void show(Tree next) {
        Tree before = tree;
        tree = next;
        // A node's number is its place in the tree, so the same number on another screen is
        // another thing: the service's focus does not stay on it.
        if (!sameNode(before, next, accessibilityFocus)) accessibilityFocus = NONE;
        if (!sameNode(before, next, hovered)) hovered = NONE;
        if (!manager.isEnabled()) return;
        AccessibilityEvent event =
                AccessibilityEvent.obtain(AccessibilityEvent.TYPE_WINDOW_CONTENT_CHANGED);
        host.onInitializeAccessibilityEvent(event);
        event.setContentChangeTypes(AccessibilityEvent.CONTENT_CHANGE_TYPE_SUBTREE);
        ViewParent parent = host.getParent();
        if (parent != null) parent.requestSendAccessibilityEvent(host, event);
    }

    private static boolean sameNode(Tree before, Tree next, int node) {
        return before.has(node) && next.has(node) && before.roles[node].equals(next.roles[node])
                && before.names[node].equals(next.names[node]);
    }

    private boolean hover(MotionEvent event) {
        if (!manager.isEnabled() || !manager.isTouchExplorationEnabled()) return false;
        switch (event.getAction()) {
            case MotionEvent.ACTION_HOVER_ENTER:
            case MotionEvent.ACTION_HOVER_MOVE:
                moveHover(nodeAt((int) event.getX(), (int) event.getY()));
                return true;
            case MotionEvent.ACTION_HOVER_EXIT:
                moveHover(NONE);
                return true;
            default:
                return false;
        }
    }

    /** The deepest node at a point: in a depth-first tree, the last one holding it. */
    private int nodeAt(int x, int y) {
        for (int node = tree.count() - 1; node >= 0; --node)
            if (tree.rect(node).contains(x, y)) return node;
        return NONE;
    }

    private void moveHover(int node) {
        if (node == hovered) return;
        int before = hovered;
        hovered = node;
        if (node != NONE) sendFor(node, AccessibilityEvent.TYPE_VIEW_HOVER_ENTER);
        if (before != NONE) sendFor(before, AccessibilityEvent.TYPE_VIEW_HOVER_EXIT);
    }

    private void sendFor(int node, int type) {
        ViewParent parent = host.getParent();
        if (!manager.isEnabled() || parent == null || !tree.has(node)) return;
        AccessibilityEvent event = AccessibilityEvent.obtain(type);
        event.setPackageName(host.getContext().getPackageName());
        event.setClassName(ReaderRoles.className(tree.roles[node]));
        event.setSource(host, node);
        event.setEnabled(true);
        String words = tree.is(node, EDITABLE) ? tree.values[node] : tree.names[node];
        if (!words.isEmpty()) event.getText().add(words);
        parent.requestSendAccessibilityEvent(host, event);
    }

    private boolean perform(int node, int action, Bundle arguments) {
        if (!tree.has(node)) return false;
        if (action == AccessibilityNodeInfo.ACTION_ACCESSIBILITY_FOCUS) {
            if (accessibilityFocus == node) return false;
            accessibilityFocus = node;
            host.invalidate();
            sendFor(node, AccessibilityEvent.TYPE_VIEW_ACCESSIBILITY_FOCUSED);
            return true;
        }
        if (action == AccessibilityNodeInfo.ACTION_CLEAR_ACCESSIBILITY_FOCUS) {
            if (accessibilityFocus != node) return false;
            accessibilityFocus = NONE;
            host.invalidate();
            sendFor(node, AccessibilityEvent.TYPE_VIEW_ACCESSIBILITY_FOCUS_CLEARED);
            return true;
        }
        int ask = ReaderRoles.semanticAction(action);
        if (ask == 0 || !tree.can(node, ask)) return false;
        String text = "";
        if (ask == SET_TEXT && arguments != null) {
            CharSequence words = arguments.getCharSequence(
                    AccessibilityNodeInfo.ACTION_ARGUMENT_SET_TEXT_CHARSEQUENCE);
            if (words != null) text = words.toString();
        }
        performAction(tree.generation, node, ask, text);
        return true;
    }

    private AccessibilityNodeInfo hostInfo() {
        // Not host.createAccessibilityNodeInfo(), which would ask this provider again.
        AccessibilityNodeInfo info = AccessibilityNodeInfo.obtain(host);
        host.onInitializeAccessibilityNodeInfo(info);
        for (int root : tree.roots) info.addChild(host, root);
        return info;
    }

    private AccessibilityNodeInfo nodeInfo(int node) {
        AccessibilityNodeInfo info = AccessibilityNodeInfo.obtain(host, node);
        info.setPackageName(host.getContext().getPackageName());
        int parent = tree.parents[node];
        if (tree.has(parent) && parent < node) info.setParent(host, parent);
        else info.setParent(host);
        for (int child : tree.children.get(node)) info.addChild(host, child);
        Rect bounds = tree.rect(node);
        info.setBoundsInParent(bounds);
        int[] origin = new int[2];
        host.getLocationOnScreen(origin);
        Rect onScreen = new Rect(bounds);
        onScreen.offset(origin[0], origin[1]);
        info.setBoundsInScreen(onScreen);
        // What a scroll region holds beyond the surface's edges is there, but not on screen:
        // the service scrolls to it.
        info.setVisibleToUser(host.isShown()
                && Rect.intersects(bounds, new Rect(0, 0, host.getWidth(), host.getHeight())));
        info.setEnabled(true);
        ReaderRoles.describe(info, tree.roles[node], tree.names[node], tree.values[node],
                tree.children.get(node).size());
        states(info, node);
        actions(info, node);
        return info;
    }

    private void states(AccessibilityNodeInfo info, int node) {
        info.setCheckable(tree.is(node, CHECKABLE));
        info.setChecked(tree.is(node, CHECKED));
        info.setFocusable(tree.can(node, FOCUS));
        info.setFocused(tree.is(node, FOCUSED));
        info.setAccessibilityFocused(accessibilityFocus == node);
        info.setClickable(tree.can(node, ACTIVATE));
        info.setScrollable(tree.can(node, SCROLL_UP | SCROLL_DOWN));
    }

    private void actions(AccessibilityNodeInfo info, int node) {
        info.addAction(accessibilityFocus == node
                ? AccessibilityAction.ACTION_CLEAR_ACCESSIBILITY_FOCUS
                : AccessibilityAction.ACTION_ACCESSIBILITY_FOCUS);
        if (tree.can(node, ACTIVATE)) info.addAction(AccessibilityAction.ACTION_CLICK);
        if (tree.can(node, FOCUS) && !tree.is(node, FOCUSED))
            info.addAction(AccessibilityAction.ACTION_FOCUS);
        if (tree.can(node, SCROLL_UP)) {
            info.addAction(AccessibilityAction.ACTION_SCROLL_BACKWARD);
            info.addAction(AccessibilityAction.ACTION_SCROLL_UP);
        }
        if (tree.can(node, SCROLL_DOWN)) {
            info.addAction(AccessibilityAction.ACTION_SCROLL_FORWARD);
            info.addAction(AccessibilityAction.ACTION_SCROLL_DOWN);
        }
        if (tree.can(node, SET_TEXT)) info.addAction(AccessibilityAction.ACTION_SET_TEXT);
    }

    private final class Provider extends AccessibilityNodeProvider {
        @Override
        public AccessibilityNodeInfo createAccessibilityNodeInfo(int node) {
            if (node == HOST_VIEW_ID) return hostInfo();
            return tree.has(node) ? nodeInfo(node) : null;
        }

        @Override
        public boolean performAction(int node, int action, Bundle arguments) {
            if (node == HOST_VIEW_ID) return host.performAccessibilityAction(action, arguments);
            return perform(node, action, arguments);
        }

        @Override
        public AccessibilityNodeInfo findFocus(int focus) {
            int node = NONE;
            if (focus == AccessibilityNodeInfo.FOCUS_ACCESSIBILITY) {
                node = accessibilityFocus;
            } else if (focus == AccessibilityNodeInfo.FOCUS_INPUT) {
                for (int i = 0; i < tree.count() && node == NONE; ++i)
                    if (tree.is(i, FOCUSED)) node = i;
            }
            return tree.has(node) ? nodeInfo(node) : null;
        }
    }
}
