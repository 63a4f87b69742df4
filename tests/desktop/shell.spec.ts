import { mkdir, readFile } from "node:fs/promises";
import { join } from "node:path";
import { KnownRecords } from "../../ui/src/bridge/knownRecords.ts";
import type { Shell } from "../../ui/src/bridge/shell.ts";
import type { AppData } from "../../ui/src/model/index.ts";
import { aSource, aTask, expect, PANEL, SHORTCUT, STRIP, test } from "./support/fixture.ts";
import { ORVI } from "./support/orvi.ts";
import { until } from "./support/until.ts";

test("it says why it cannot start: no display, or a copy already running", async ({
  orvi,
  desktop,
}) => {
  await orvi.open();
  const refusals = [
    [["--unset=DISPLAY"], "error while running Orvi: there is no display"],
    [["DISPLAY=:none"], "error while running Orvi: could not open the display “:none”"],
    [[], "Failed to setup app: Orvi is already running"],
  ] as const;
  for (const [environment, message] of refusals) {
    const refused = desktop.start("env", ...environment, ORVI);
    expect(await refused.ended).toBe(1);
    await expect.poll(() => refused.errors).toContain(message);
  }

  await desktop.press(SHORTCUT);
  await expect.poll(() => orvi.bounds()).toEqual(STRIP);
});

test("the bridge carries large answers, any text, and errors as plain texts", async ({ orvi }) => {
  const body = 'é\u2028😀"\\\n</script>\0'.repeat(200);
  await orvi.open({ tasks: Array.from({ length: 2000 }, (_, n) => aTask(`${n}`, { body })) });

  const seen = await orvi.page.evaluate(async (expected) => {
    const shell = window.orviShell as Shell;
    const { tasks } = JSON.parse(await shell.invoke("get_state", {})) as {
      tasks: { body: string }[];
    };
    const refusal = (command: string, args: object) => shell.invoke(command, args).catch((e) => e);
    return {
      members: Object.keys(shell),
      intact: tasks.filter((task) => task.body === expected).length,
      errors: [await refusal("né\nant", {}), await refusal("open_external", { url: "file:///" })],
      unknownFile: await fetch("/etc/passwd").catch(() => "refused"),
    };
  }, body);
  expect(seen).toEqual({
    members: ["invoke", "listen", "startDragging"],
    intact: 2000,
    errors: ["Command né\nant not found", "Blocked URL scheme"],
    unknownFile: "refused",
  });
});

test("an answer that names the records the page keeps reads as the whole answer", async ({
  orvi,
}) => {
  const body = 'é\u2028😀"\\\n</script>\0'.repeat(20);
  const tasks = Array.from({ length: 500 }, (_, n) => aTask(`${n}`, { body }));
  await orvi.open({ tasks: [aTask("\u00011 looks like a record"), ...tasks] });

  const messages = await orvi.page.evaluate(async () => {
    const shell = window.orviShell as Shell;
    const fresh = await shell.invoke("get_state", {}, "fresh");
    const input = { title: "\u00012 as well", body: "\u0001" };
    const known = await shell.invoke("create_task", { input }, "known");
    return { fresh, known, plain: await shell.invoke("get_state", {}) };
  });
  const records = new KnownRecords();
  const [before, after] = [records.read<AppData>(messages.fresh), records.read(messages.known)];
  expect(before.tasks).toHaveLength(501);
  expect(after).toEqual(JSON.parse(messages.plain));
  // Only the new task travels again.
  expect(messages.known.length).toBeLessThan(messages.fresh.length / 100);
});

test("a call answered after the page was loaded again leaves both sides in step", async ({
  orvi,
  desktop,
  server,
}) => {
  server.stall("/call");
  server.serve("/call", { ok: true });
  const source = aSource();
  const request = { method: "GET", url: server.url("/call"), headers: {}, body: "" };
  const calledBack = [{ type: "set_field", field: "title", value: "Called back" }];
  const call = { id: "call", label: "Call", type: "request", request, onSuccess: calledBack };
  await orvi.open({
    sources: [source],
    tasks: [aTask("Call Maya back", { actions: [call] }), aTask("Send the refund"), aTask("Book")],
  });
  const doneTitles = async () =>
    (await orvi.stored()).tasks.filter(({ status }) => status === "done").map(({ title }) => title);

  await orvi.click(".card button", "Call");
  await until("the request", () => server.requests.includes("/call"));
  await orvi.page.evaluate(() => location.reload()).catch(() => "It goes with the page.");
  await orvi.attach();
  await orvi.find(".card-title", "Send the refund");
  await orvi.page.evaluate(() => {
    const shown: string[] = [];
    Object.assign(window, { toastsShown: shown });
    new MutationObserver(() => {
      const toast = document.querySelector(".toast")?.textContent;
      if (toast && shown.at(-1) !== toast) shown.push(toast);
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
  });

  // Its answer goes to the page that is gone, and the board refreshes for what it changed.
  server.release("/call");
  await orvi.find(".card-title", "Called back");
  await orvi.click(".card button", "Done");
  await expect.poll(async () => (await doneTitles()).length).toBe(1);
  // The next card slides under the pointer, and a hand clicks it a while later.
  await orvi.hover(".card button", "Done");
  await desktop.clicks(1, 1);
  await expect.poll(async () => (await doneTitles()).length).toBe(2);
  await fetch(`http://127.0.0.1:${orvi.webhookPort}/ingest/${source.id}`, {
    method: "POST",
    headers: { "x-orvi-token": source.token },
    body: JSON.stringify({ title: "Arrived after the reload" }),
  });
  await orvi.find(".card-title", "Arrived after the reload");
  expect(await doneTitles()).toHaveLength(2);
  const toasts = await orvi.page.evaluate(() => (window as { toastsShown?: string[] }).toastsShown);
  expect(toasts?.filter((toast) => toast.startsWith("Could not"))).toEqual([]);
});

test("the page comes back as the strip when its process dies", async ({ orvi, desktop }) => {
  await orvi.open();
  await desktop.press(SHORTCUT);
  await orvi.find(".sliver");

  const findWebProcess = () => desktop.run("pgrep", "-P", orvi.program.pid, "WebKitWeb");
  process.kill(Number(await findWebProcess()), "SIGKILL");
  await expect.poll(() => orvi.program.errors).toContain("loading the page again");
  await until("a new process", findWebProcess);
  await orvi.attach();

  await orvi.click(".sliver");
  await expect.poll(() => orvi.bounds()).toEqual(PANEL);
  await orvi.find(".topbar");
});

test("the view never leaves the page, and has a menu only for text", async ({
  orvi,
  desktop,
  server,
}) => {
  await orvi.open({ tasks: [aTask("Stay")] });
  const file = await desktop.writeFile("other.html", "<h1>Elsewhere</h1>");

  await orvi.page.evaluate(() => {
    addEventListener("dragenter", () => document.body.classList.add("entered"));
    document.body.classList.add("original");
  });
  for (const uri of [server.url("/dropped"), `file://${file}`]) {
    await orvi.page.evaluate(() => document.body.classList.remove("entered"));
    await desktop.dropUri(uri, await orvi.find(".card"), () =>
      orvi.page.evaluate(() => document.body.classList.contains("entered")),
    );
  }
  await orvi.page.evaluate((url) => {
    Object.assign(document.createElement("a"), { href: url, target: "_blank" }).click();
    window.open(url);
    location.href = url;
  }, server.url("/scripted"));

  await orvi.hover(".brand-name");
  await desktop.click(3);
  // An open menu would take the pointer, and this would never arrive.
  await orvi.hover(".quick-input");
  expect(await desktop.findMenu()).toBeUndefined();
  await desktop.click(3);
  await until("the text menu", () => desktop.findMenu());

  await orvi.find("body.original");
  expect(server.requests).toEqual([]);
});

test("a shortcut that is taken can be replaced by any that the recorder makes", async ({
  orvi,
  desktop,
}) => {
  // The window manager holds this one.
  await orvi.open({ settings: { toggleShortcut: "Alt+Tab" } });
  expect(await orvi.invoke("shortcut_status")).toMatchObject({
    registered: false,
    error: "Another program is using this key combination",
  });

  await desktop.run("setxkbmap", "de");
  await desktop.press("Num_Lock");
  const recordings = [
    ["ctrl+alt+k", "CommandOrControl+Alt+K", ["Ctrl", "Alt", "K"]],
    ["ctrl+plus", "CommandOrControl++", ["Ctrl", "+"]],
    ["ctrl+shift+comma", "CommandOrControl+Shift+;", ["Ctrl", "Shift", ";"]],
    ["alt+ssharp", "Alt+SS", ["Alt", "SS"]],
    ["ctrl+odiaeresis", "CommandOrControl+Ö", ["Ctrl", "Ö"]],
    ["ctrl+Prior", "CommandOrControl+PageUp", ["Ctrl", "PageUp"]],
    ["F8", "F8", ["F8"]],
  ] as const;
  await orvi.openStudio("Settings");
  for (const [keys, text, keyCaps] of recordings) {
    await orvi.click(".shortcut-record");
    await orvi.find(".shortcut-record.recording");
    await desktop.press(keys);
    // Save is enabled already while the stored shortcut is not in force, and the click could
    // overtake the keys on their way through the display server.
    await orvi.find(".shortcut-record:not(.recording)", keyCaps.join(""));
    await orvi.click("button:enabled", "Save shortcut");
    await expect.poll(async () => (await orvi.stored()).settings.toggleShortcut).toBe(text);

    await desktop.press(keys);
    await orvi.find(".sliver");
    await desktop.press(keys);
    await orvi.find(".topbar");
    await expect.poll(() => orvi.bounds()).toEqual(PANEL);
  }
});

test("links and files go to their default programs, never through a shell", async ({
  orvi,
  desktop,
}) => {
  const log = await desktop.writeFile("opened", "");
  const handler = await desktop.writeFile("handler", `echo "$1" >> ${log}`);
  await mkdir(join(desktop.home, "data/applications"), { recursive: true });
  await desktop.writeFile(
    "data/applications/handler.desktop",
    `[Desktop Entry]\nType=Application\nName=Handler\nExec=sh ${handler} %u\n`,
  );
  await desktop.writeFile(
    "data/applications/mimeapps.list",
    "[Default Applications]\nx-scheme-handler/https=handler.desktop\ntext/plain=handler.desktop\n",
  );
  const url = "https://orvi.example/?a=$(id)&b=;";
  const path = await desktop.writeFile("my notes; #1.txt", "Notes");
  const open = { id: "open", label: "Open", type: "open_path", value: path };
  await orvi.open({ tasks: [aTask("Read", { actions: [open] })] });

  await orvi.invoke("open_external", { url });
  await expect.poll(() => readFile(log, "utf8")).toBe(`${url}\n`);
  await orvi.click(".card button", "Open");
  await expect.poll(() => readFile(log, "utf8")).toBe(`${url}\n${path}\n`);
  await expect(orvi.invoke("open_external", { url: "tel:123" })).rejects.toThrow();
});

test("closing the window ends the program at once, with a request under way", async ({
  orvi,
  desktop,
  server,
}) => {
  server.stall("/never");
  const request = { method: "GET", url: server.url("/never"), headers: {}, body: "" };
  const call = { id: "call", label: "Call", type: "request", request };
  await orvi.open({ tasks: [aTask("Wait", { actions: [call] })] });
  await orvi.click(".card button", "Call");
  await expect.poll(() => server.requests).toEqual(["/never"]);
  const before = await orvi.stored();

  await desktop.press("alt+F4");
  expect(await orvi.program.ended).toBe(0);
  // Had it waited for the request, the time-out would be in the activity log.
  expect(await orvi.stored()).toEqual(before);
});
