import { expect, test, vi } from "vitest";
import { onModulesChanged } from "./events";

const listen = vi.hoisted(() => vi.fn());
vi.mock("./shell", () => ({ shell: { listen } }));

test("a subscription ended before it completes delivers nothing and is undone", async () => {
  const [handler, unlisten] = [vi.fn(), vi.fn()];
  listen.mockResolvedValue(unlisten);

  onModulesChanged(handler)();
  listen.mock.lastCall?.[1](null);

  await vi.waitFor(() => expect(unlisten).toHaveBeenCalledOnce());
  expect(handler).not.toHaveBeenCalled();
});

test("a refused subscription is reported to the subscriber", async () => {
  const onError = vi.fn();
  listen.mockRejectedValue("refused");

  onModulesChanged(vi.fn(), onError);

  await vi.waitFor(() => expect(onError).toHaveBeenCalledWith("refused"));
});
